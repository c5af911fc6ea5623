#include "fakes/recording_webview.h"

namespace quillmere::testing {

void RecordingWebview::evaluate_script(const std::string& script) {
  scripts.push_back(script);
  log_->push_back("webview.evaluate");
}

void RecordingWebview::set_bounds(const Bounds& b) {
  bounds.push_back(b);
  log_->push_back("webview.set_bounds " + std::to_string(b.width) + "x" + std::to_string(b.height));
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
    NativeWindow& window, const WebviewCreateOptions& options, WebviewListener& listener) {
  log_->push_back("runtime.create " + options.webview_label);
  if (!create_error.empty()) return fail(create_error);
  auto view = std::make_unique<RecordingWebview>(log_);
  created.push_back({&window, options, &listener, view.get()});
  return std::unique_ptr<Webview>(std::move(view));
}

}  // namespace quillmere::testing
