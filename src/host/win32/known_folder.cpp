#include "host/win32/known_folder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace quillmere {

Result<std::filesystem::path> local_app_data_folder() {
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder);
  if (FAILED(result)) {
    CoTaskMemFree(folder);
    char text[64];
    std::snprintf(text, sizeof text, "SHGetKnownFolderPath failed: 0x%08lX",
                  static_cast<unsigned long>(result));
    return fail(text);
  }
  std::filesystem::path path{std::wstring(folder)};
  CoTaskMemFree(folder);
  return path;
}

}  // namespace quillmere
