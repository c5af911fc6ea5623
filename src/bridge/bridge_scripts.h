#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/page_script.h"

namespace quillmere {

// Operating-system names the page scripts know; they pick the address form of
// `convertFileSrc` and the message-port script.
inline constexpr std::string_view kOsNameWindows = "windows";
inline constexpr std::string_view kOsNameLinux = "linux";

// What is filled into the page scripts of one web view.
struct BridgeScriptValues {
  std::string invoke_key;
  std::string os_name{kOsNameWindows};
  std::string window_label;
  std::string webview_label;
  bool use_https_scheme = false;  // the window definition asks for https on Windows
  bool freeze_prototype = false;  // the security settings' prototype-freeze flag
};

// The web view layer's message-port script (defines `ipc` on `window`): the Linux form for
// kOsNameLinux, the WebView2 form otherwise.
std::string_view message_port_script(std::string_view os_name);

// The scripts to register with a web view, in registration order: message port, marker,
// invoke, metadata, core bundle, then the event group's and the window group's page scripts.
// The invoke script, which holds the key, is for the main frame only. For kOsNameLinux a
// keyless invoke script for child frames follows it: WebKitGTK cannot say which frame posted
// a message, so no child frame may hold the key there.
std::vector<PageScript> bridge_scripts(const BridgeScriptValues& values);

}  // namespace quillmere
