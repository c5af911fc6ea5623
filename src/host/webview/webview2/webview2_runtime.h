// Microsoft Edge WebView2 as the web view runtime, reached through WebView2Loader.dll.
//
// Threading: main thread only, inside the event loop (the thread entered a single-threaded
// apartment). create() waits for the runtime's asynchronous creations with
// Platform::pump_until, so messages (a close request, a quit) are dispatched while it runs.
// Lifetime: keeps the loader loaded while the runtime object lives; it must outlive every
// web view it made.
#pragma once

#include <optional>
#include <utility>

#include "host/webview/webview.h"
#include "host/webview/webview2/webview2_error.h"
#include "host/webview/webview2/webview2_loader.h"

namespace quillmere {

class WebView2Runtime final : public WebviewRuntime {
 public:
  // Failures that end nothing (a drop target or a new-window request the runtime refused)
  // are written through `write_error_line`.
  explicit WebView2Runtime(ErrorLineWriter write_error_line = write_error_line_to_stderr)
      : write_error_line_(std::move(write_error_line)) {}

  // Loads the loader and asks for the installed runtime's version, once.
  bool available() override;
  Result<std::unique_ptr<Webview>> create(NativeWindow& window, const WebviewCreateOptions& options,
                                          WebviewListener& listener, Platform& platform) override;

 private:
  std::optional<WebView2Loader> loader_;
  std::optional<bool> available_;
  ErrorLineWriter write_error_line_;
};

}  // namespace quillmere
