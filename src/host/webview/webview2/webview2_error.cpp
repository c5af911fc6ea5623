#include "host/webview/webview2/webview2_error.h"

#include <cstdio>

#include "base/win32/wide_text.h"

namespace quillmere {

std::string webview2_error(std::string_view description) {
  return std::string(kWebView2ErrorPrefix) + std::string(description);
}

std::string webview2_error(HRESULT result) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length != 0 ? to_utf8(std::wstring_view(message, length)) : "";
  if (message != nullptr) LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return webview2_error(text.empty() ? std::string("HRESULT ") + code : text + " (" + code + ")");
}

}  // namespace quillmere
