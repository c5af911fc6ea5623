// Failure texts of the WebView2 layer: every one starts with "WebView2 error: ".
#pragma once

#include <string>
#include <string_view>

#include "host/webview/webview2/com_types.h"

namespace quillmere {

inline constexpr std::string_view kWebView2ErrorPrefix = "WebView2 error: ";

// "WebView2 error: " followed by the description.
std::string webview2_error(std::string_view description);

// "WebView2 error: " followed by the system's text for the result and its hexadecimal code,
// for example "WebView2 error: The system cannot find the file specified. (0x80070002)".
std::string webview2_error(HRESULT result);

}  // namespace quillmere
