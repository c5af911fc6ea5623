#include "base/file_system.h"

#include <windows.h>

#include <string>

#include "base/win32/wide_text.h"

namespace quillmere {

PathKind path_kind(std::string_view path) {
  const DWORD attributes = GetFileAttributesW(to_wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kMissing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kDirectory : PathKind::kOther;
}

Result<void> make_directory(std::string_view path, FolderAccess) {
  if (CreateDirectoryW(to_wide(path).c_str(), nullptr)) return {};
  const DWORD code = GetLastError();
  if (code == ERROR_ALREADY_EXISTS && path_kind(path) == PathKind::kDirectory) return {};
  std::string text = system_message(code);
  return fail(text.empty() ? "os error " + std::to_string(code) : std::move(text));
}

// A folder under the user's own local application data inherits its access list: the user,
// SYSTEM and Administrators.
Result<void> restrict_to_owner(std::string_view) { return {}; }

}  // namespace quillmere
