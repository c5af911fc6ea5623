#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// What the bridge needs from the host's web views: run a script in one of them, and name
// the live ones. The web view layer implements it.
class WebviewScripts {
 public:
  virtual ~WebviewScripts() = default;
  // Starts evaluating `script` in the page of the web view labelled `webview_label`, without
  // waiting for its result. False when that could not be started (no such web view).
  virtual bool evaluate(std::string_view webview_label, std::string script) = 0;
  // The labels of every live web view of the host.
  virtual std::vector<std::string> webview_labels() const = 0;
};

// The window and web view that a request or a posted message came from.
struct WebviewRef {
  std::string window_label;
  std::string webview_label;
};

}  // namespace quillmere
