/*
 * Stands in for a browser by keeping what the host passes: arguments go into public fields and a
 * short text line goes into a shared log. The runtime hands its own log to the views it makes, so
 * one vector shows the order of calls across both. create() may run the platform's loop, so
 * deferred tasks can run before it returns.
 */
#include "fakes/recording_webview.h"

#include "host/platform.h"

namespace quillmere::testing {

namespace {

constexpr std::string_view kStoppedWhileCreating = "Fake error: the loop stopped while creating";

}  // namespace

void RecordingWebview::evaluate_script(const std::string& script) {
  scripts.push_back(script);
  // Pushed in step with `scripts`, so the same index gives the thread that passed a script.
  script_threads.push_back(std::this_thread::get_id());
  log_->push_back("webview.evaluate");
}

void RecordingWebview::set_bounds(const Bounds& b) {
  bounds.push_back(b);
  log_->push_back("webview.set_bounds " + std::to_string(b.width) + "x" + std::to_string(b.height));
}

void RecordingWebview::notify_parent_moved() {
  ++parent_moves;
  log_->push_back("webview.notify_parent_moved");
}

void RecordingWebview::set_colour_scheme(ColourScheme scheme) {
  colour_schemes.push_back(scheme);
  log_->push_back(scheme == ColourScheme::kDark ? "webview.colour_scheme dark"
                                                : "webview.colour_scheme light");
}

void RecordingWebview::focus() {
  ++focus_calls;
  log_->push_back("webview.focus");
}

void RecordingWebview::close() {
  closed = true;
  log_->push_back("webview.close");
}

bool RecordingWebviewRuntime::available() {
  ++availability_checks;
  log_->push_back("runtime.available");
  return installed;
}

Result<std::unique_ptr<Webview>> RecordingWebviewRuntime::create(
    NativeWindow& window, const WebviewCreateOptions& options, WebviewListener& listener,
    Platform& platform) {
  log_->push_back("runtime.create " + options.webview_label);
  if (asynchronous) {
    // Runs before the completion is deferred; in the other order the completion would be queued
    // ahead of a quit message, which could then no longer cut the wait short.
    if (during_create) during_create(options, platform);
    // Shared with the posted completion, which may outlive this call when the wait is cut.
    auto completed = std::make_shared<bool>(false);
    platform.defer([completed] { *completed = true; });
    if (!platform.pump_until([completed] { return *completed; })) {
      return fail(std::string(kStoppedWhileCreating));
    }
  }
  // Checked after the wait, so an asynchronous failure also arrives only once the loop has run. A
  // failed call adds nothing to `created`.
  if (!create_error.empty()) return fail(create_error);
  auto view = std::make_unique<RecordingWebview>(log_);
  // The raw pointer stays valid when ownership moves out below, because only the unique_ptr moves.
  created.push_back({&window, options, &listener, view.get(), view->destroyed()});
  return std::unique_ptr<Webview>(std::move(view));
}

}  // namespace quillmere::testing
