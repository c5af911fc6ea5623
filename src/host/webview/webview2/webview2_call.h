// A runtime call's result as the WebView2 layer reports it.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "host/webview/webview2/webview2_error.h"

namespace quillmere {

// Success, or "WebView2 error: <call> failed: <system text> (0x...)".
inline Result<void> webview2_call(std::string_view call, HRESULT result) {
  if (SUCCEEDED(result)) return {};
  return fail(webview2_error(std::string(call) + " failed: " + hresult_description(result)));
}

}  // namespace quillmere
