#pragma once

// A web view runtime that records what the host hands it, in order, without a display.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/webview/webview.h"

namespace quillmere::testing {

class RecordingWebview : public Webview {
 public:
  explicit RecordingWebview(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  ~RecordingWebview() override { *destroyed_ = true; }
  void evaluate_script(const std::string& script) override;
  void set_bounds(const Bounds& bounds) override;
  void notify_parent_moved() override;
  void set_colour_scheme(ColourScheme scheme) override;
  void focus() override;
  void close() override;

  std::vector<std::string> scripts;  // evaluated, in order
  std::vector<std::thread::id> script_threads;
  std::vector<Bounds> bounds;
  int parent_moves = 0;
  std::vector<ColourScheme> colour_schemes;
  int focus_calls = 0;
  bool closed = false;

  // Outlives the view, so a test can tell that the host has dropped it.
  std::shared_ptr<const bool> destroyed() const { return destroyed_; }

 private:
  std::shared_ptr<std::vector<std::string>> log_;
  std::shared_ptr<bool> destroyed_ = std::make_shared<bool>(false);
};

class RecordingWebviewRuntime : public WebviewRuntime {
 public:
  // `log` is shared with the fake platform so that the order across both shows.
  explicit RecordingWebviewRuntime(std::shared_ptr<std::vector<std::string>> log)
      : log_(std::move(log)) {}

  bool available() override;
  // With `asynchronous` set, creation completes the way WebView2's does: the completion is
  // posted to the loop and awaited with Platform::pump_until, after the messages that
  // `during_create` queues (a close request, a quit message, ...).
  Result<std::unique_ptr<Webview>> create(NativeWindow& window, const WebviewCreateOptions& options,
                                          WebviewListener& listener, Platform& platform) override;

  bool installed = true;
  int availability_checks = 0;
  std::string create_error;  // non-empty: create fails with this description
  bool asynchronous = false;
  std::function<void(const WebviewCreateOptions& options, Platform& platform)> during_create;

  struct Created {
    NativeWindow* window = nullptr;
    WebviewCreateOptions options;
    WebviewListener* listener = nullptr;
    RecordingWebview* view = nullptr;       // owned by the host; valid until the host drops it
    std::shared_ptr<const bool> destroyed;  // set once the host has dropped `view`
  };
  std::vector<Created> created;

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace quillmere::testing
