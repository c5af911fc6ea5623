#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/webview/webview.h"

namespace quillmere {

// The WebKitGTK runtime, loaded from quillmere-webkitgtk.so when the host first asks for it:
// once the first window has been drawn. Loading WebKitGTK and the libraries it needs takes
// about 100 ms, which would otherwise pass before the window appears.
//
// Main thread only. The first `available()` (or `create()`) loads the module and keeps it
// loaded for the rest of the process; its runtime lives as long as this object. A module that
// cannot be loaded makes the runtime unavailable, and the reason is written to the error
// stream once.
class WebkitGtkModule : public WebviewRuntime {
 public:
  // `candidates` are the module's possible paths, tried in order.
  explicit WebkitGtkModule(std::vector<std::filesystem::path> candidates);
  ~WebkitGtkModule() override;
  WebkitGtkModule(const WebkitGtkModule&) = delete;
  WebkitGtkModule& operator=(const WebkitGtkModule&) = delete;

  bool available() override;
  Result<std::unique_ptr<Webview>> create(NativeWindow& window, const WebviewCreateOptions& options,
                                          WebviewListener& listener, Platform& platform) override;

  // Why the module could not be loaded; empty while it is loaded or not yet asked for.
  const std::string& load_error() const { return load_error_; }

 private:
  void load();

  std::vector<std::filesystem::path> candidates_;
  bool tried_ = false;
  std::string load_error_;
  std::unique_ptr<WebviewRuntime> runtime_;
};

// Where the module is looked for, given the folder of the running program: beside the program
// (a build tree), then in the package's library folder (`<prefix>/bin` finds
// `<prefix>/lib/<package>/`). Never a search path, so no environment variable can choose it.
std::vector<std::filesystem::path> webkitgtk_module_candidates(const std::filesystem::path& folder,
                                                               std::string_view package);

}  // namespace quillmere
