#include "base/file_path.h"

#include <vector>

#include "base/file_system.h"

namespace quillmere {

FilePath FilePath::operator/(std::string_view part) const {
  if (text_.empty()) return FilePath(std::string(part));
  std::string joined = text_;
  if (!is_path_separator(joined.back())) joined.push_back(kSeparator);
  joined.append(part);
  return FilePath(std::move(joined));
}

Result<void> create_directories(const FilePath& folder, FolderAccess access) {
  const std::string& text = folder.utf8();
  if (text.empty()) return make_directory(text);  // the system's text for "no such folder"
  // The folder and each missing parent, nearest first, up to the first that exists.
  std::vector<std::size_t> missing;
  std::size_t end = text.size();
  while (end > 1 && is_path_separator(text[end - 1])) --end;
  while (end > 0) {
    const std::string_view prefix(text.data(), end);
    const PathKind kind = path_kind(prefix);
    if (kind == PathKind::kDirectory) break;
    // Something else by that name: making the folder, or the next one below it, gives the
    // system's own text for it.
    if (kind == PathKind::kOther) {
      if (missing.empty()) missing.push_back(end);
      break;
    }
    missing.push_back(end);
    // Back over the last element and the separators before it.
    while (end > 0 && !is_path_separator(text[end - 1])) --end;
    while (end > 0 && is_path_separator(text[end - 1])) --end;
  }
  for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
    // The last one made is `folder` itself.
    const FolderAccess made_access = made == missing.rend() - 1 ? access : FolderAccess::kDefault;
    if (auto result = make_directory(std::string_view(text.data(), *made), made_access); !result) {
      return result;
    }
  }
  return {};
}

}  // namespace quillmere
