/*
 * Converts text between UTF-8 and UTF-16 for Windows calls and turns system error codes into
 * readable UTF-8. Both conversions ask the system twice, first for the length and then to fill a
 * string of exactly that size. last_error_text relies on system_message, which in turn relies on
 * to_utf8.
 */
#include "base/win32/wide_text.h"

#include <windows.h>

namespace quillmere {

std::wstring to_wide(std::string_view text) {
  // The system call fails on a zero length, so empty text has to return before it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string to_utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string system_message(unsigned long code) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length != 0 ? to_utf8(std::wstring_view(message, length)) : "";
  // The system allocated this buffer, so it is released here, after the text has been copied out
  // of it.
  if (message != nullptr) LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

std::string last_error_text() {
  // Read before anything else, because later calls can overwrite the thread's last error.
  const DWORD code = GetLastError();
  std::string text = system_message(code);
  if (text.empty()) text = "unknown error";
  return text + " (os error " + std::to_string(code) + ")";
}

}  // namespace quillmere
