/*
 * Builds the WebView2 layer's failure texts from a description or an HRESULT, and writes finished
 * lines to standard error.
 */
#include "host/webview/webview2/webview2_error.h"

#include <cstdio>

#include "base/win32/wide_text.h"

namespace quillmere {

std::string webview2_error(std::string_view description) {
  return std::string(kWebView2ErrorPrefix) + std::string(description);
}

void write_error_line_to_stderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string hresult_description(HRESULT result) {
  const std::string text = system_message(static_cast<unsigned long>(result));
  // "0x", eight digits and the null take 11 of the 16 characters. A result without system text
  // becomes, say, "HRESULT 0x80004002".
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return text.empty() ? std::string("HRESULT ") + code : text + " (" + code + ")";
}

std::string webview2_error(HRESULT result) { return webview2_error(hresult_description(result)); }

}  // namespace quillmere
