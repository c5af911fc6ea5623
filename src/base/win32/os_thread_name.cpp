/*
 * Gives the calling thread a name the system can show, converting it from UTF-8, and silently does
 * nothing where the system function cannot be found.
 */
#include <windows.h>

#include <string>

#include "base/thread_name.h"

namespace quillmere {

void set_os_thread_name(std::string_view name) {
  // SetThreadDescription exists from Windows 10 1607 on; look it up so older systems still run.
  using SetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return;
  const auto set_description = reinterpret_cast<SetThreadDescriptionFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")));
  if (set_description == nullptr) return;
  // The first call only measures. As the size is passed explicitly, the count has no terminator;
  // the wstring supplies the one c_str needs.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(), length);
  set_description(GetCurrentThread(), wide.c_str());
}

}  // namespace quillmere
