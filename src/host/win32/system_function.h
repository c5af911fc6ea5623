#pragma once

// Functions that only some Windows versions have, looked up at run time in a system DLL.

#include <windows.h>

namespace quillmere {

// The address of `name` in the system DLL `module` (loaded from System32 if it is not
// loaded yet), or nothing.
FARPROC system_function_address(const wchar_t* module, const char* name);

template <class Function>
Function system_function(const wchar_t* module, const char* name) {
  // GetProcAddress hands out one pointer type for every function.
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(system_function_address(module, name)));
}

}  // namespace quillmere
