/*
 * Asks the shell for the local application data folder and returns it as a UTF-8 path, or an error
 * text holding the HRESULT.
 */
#include "host/win32/known_folder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "base/win32/wide_text.h"

namespace quillmere {

Result<FilePath> local_app_data_folder() {
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder);
  if (FAILED(result)) {
    // The buffer is the caller's to free on failure too; CoTaskMemFree accepts null.
    CoTaskMemFree(folder);
    char text[64];
    std::snprintf(text, sizeof text, "SHGetKnownFolderPath failed: 0x%08lX",
                  static_cast<unsigned long>(result));
    return fail(text);
  }
  FilePath path(to_utf8(folder));
  CoTaskMemFree(folder);
  return path;
}

}  // namespace quillmere
