#pragma once

// A web view runtime that records what the host hands it, in order, without a display.

#include <memory>
#include <string>
#include <vector>

#include "host/webview/webview.h"

namespace quillmere::testing {

class RecordingWebview : public Webview {
 public:
  explicit RecordingWebview(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  void evaluate_script(const std::string& script) override;
  void set_bounds(const Bounds& bounds) override;
  void set_colour_scheme(ColourScheme scheme) override;
  void focus() override;
  void close() override;

  std::vector<std::string> scripts;  // evaluated, in order
  std::vector<Bounds> bounds;
  std::vector<ColourScheme> colour_schemes;
  int focus_calls = 0;
  bool closed = false;

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

class RecordingWebviewRuntime : public WebviewRuntime {
 public:
  // `log` is shared with the fake platform so that the order across both shows.
  explicit RecordingWebviewRuntime(std::shared_ptr<std::vector<std::string>> log)
      : log_(std::move(log)) {}

  bool available() override;
  Result<std::unique_ptr<Webview>> create(NativeWindow& window, const WebviewCreateOptions& options,
                                          WebviewListener& listener) override;

  bool installed = true;
  int availability_checks = 0;
  std::string create_error;  // non-empty: create fails with this description

  struct Created {
    NativeWindow* window = nullptr;
    WebviewCreateOptions options;
    WebviewListener* listener = nullptr;
    RecordingWebview* view = nullptr;  // owned by the host; valid until the host drops it
  };
  std::vector<Created> created;

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace quillmere::testing
