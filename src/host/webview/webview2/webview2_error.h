// Failure texts of the WebView2 layer: every one starts with "WebView2 error: ".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/webview/webview2/com_types.h"

namespace quillmere {

inline constexpr std::string_view kWebView2ErrorPrefix = "WebView2 error: ";

// Why a creation that waits for the runtime (dispatching messages meanwhile) gave up.
inline constexpr std::string_view kGaveUpWaiting =
    "the event loop stopped while the web view was being created";
inline constexpr std::string_view kClosedWhileWaiting =
    "the window was closed while the web view was being created";

// "WebView2 error: " followed by the description.
std::string webview2_error(std::string_view description);

// The system's text for the result and its hexadecimal code, for example
// "The system cannot find the file specified. (0x80070002)".
std::string hresult_description(HRESULT result);

// "WebView2 error: " followed by hresult_description(result).
std::string webview2_error(HRESULT result);

// Where the layer reports a failure that ends nothing (the web view goes on): one whole line,
// ending in a line feed, per call. Called on the main thread.
using ErrorLineWriter = std::function<void(std::string_view line)>;

// Writes the line to the standard error stream and flushes it.
void write_error_line_to_stderr(std::string_view line);

}  // namespace quillmere
