/*
 * Sets the process's default DLL search through one Windows call.
 */
#include "host/win32/dll_search.h"

#include <windows.h>

namespace quillmere {

bool restrict_dll_search() { return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS); }

}  // namespace quillmere
