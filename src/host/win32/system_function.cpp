/*
 * Finds an exported function by name in a system DLL.
 */
#include "host/win32/system_function.h"

namespace quillmere {

FARPROC system_function_address(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  // The module is not freed here, so the address stays usable after returning.
  if (handle == nullptr) handle = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return handle == nullptr ? nullptr : GetProcAddress(handle, name);
}

}  // namespace quillmere
