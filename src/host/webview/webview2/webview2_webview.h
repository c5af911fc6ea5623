// One WebView2 web view in its container window: the host's Webview operations translated to
// the runtime's controller and web view, and the runtime's events translated to the host's
// WebviewListener.
//
// When the runtime's processes fail, the web view recovers by the shell's rule
// (host/crash_recovery.h): the page is reloaded, or, when the browser process ended, the
// controller is closed and the runtime made again in the same container with everything of
// the first creation; too many in a row give the shell's "stopped" page. When the
// application's own address cannot be reached, the shell's page stands in for the runtime's
// and the address is loaded again on the retry schedule and when a network comes up.
//
// Threading: main thread only; the runtime calls the handlers on it while it dispatches
// window messages. Lifetime: made by WebView2Runtime::create once the controller exists;
// close() (or destruction) removes every handler before the controller is closed, so the
// runtime never calls into a web view that is gone; a runtime made again keeps this object,
// its container and its count of recoveries. The listener and the platform outlive it.
#pragma once

#include <wrl/client.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "host/crash_recovery.h"
#include "host/webview/webview.h"
#include "host/webview/webview2/container_window.h"
#include "host/webview/webview2/failure_pages.h"
#include "host/webview/webview2/webview2_com.h"
#include "host/webview/webview2/webview2_error.h"

namespace quillmere {

class FileDropTarget;

// A new environment and controller in `container`, made as the first ones were; it waits
// with Platform::pump_until, so anything may happen meanwhile.
struct WebView2Engine {
  Microsoft::WRL::ComPtr<ICoreWebView2Environment> environment;
  Microsoft::WRL::ComPtr<ICoreWebView2Controller> controller;
};
using WebView2EngineMaker = std::function<Result<WebView2Engine>(
    HWND container, const WebviewCreateOptions& options, Platform& platform)>;

class WebView2Webview final : public Webview {
 public:
  WebView2Webview(ContainerWindow container,
                  Microsoft::WRL::ComPtr<ICoreWebView2Environment> environment,
                  Microsoft::WRL::ComPtr<ICoreWebView2Controller> controller,
                  WebviewListener& listener, ErrorLineWriter write_error_line,
                  WebView2EngineMaker make_engine);
  ~WebView2Webview() override;
  WebView2Webview(const WebView2Webview&) = delete;
  WebView2Webview& operator=(const WebView2Webview&) = delete;

  // Applies the options to the new controller and web view, in this order: colour scheme,
  // background, settings, page rules, scripts, the served schemes and the message handler,
  // the start address, visibility and focus, and finally the file drop target. The runtime
  // applies a document-creation script only once its registration has completed, so this
  // waits for those completions with `platform.pump_until` before it navigates: messages are
  // dispatched meanwhile, and the window may be closed or the loop stopped (both failures).
  // The options are kept for making the runtime again.
  Result<void> start(const WebviewCreateOptions& options, Platform& platform);

  void evaluate_script(const std::string& script) override;
  void set_bounds(const Bounds& bounds) override;
  void notify_parent_moved() override;
  void set_colour_scheme(ColourScheme scheme) override;
  void focus() override;
  void close() override;

 private:
  // The whole sequence of start() on the current controller, with the kept options;
  // `navigate`: to the start address.
  Result<void> set_up(bool navigate);
  Result<void> add_recovery();
  void on_process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
  // For the shell's pages: an address, or a document of its own (NavigateToString).
  void navigate(const std::string& address);
  void show_page(const std::string& page);
  // The browser process ended: the runtime is made again in the same container, and the
  // start address loaded, or the "stopped" page shown when `stopped_reason` is given.
  void make_engine_again(std::optional<std::string> stopped_reason);
  // Removes the handlers and the drop target and closes the controller; the container stays.
  void release_engine();
  Result<void> apply_settings(const WebviewSettings& settings);
  Result<void> add_page_rules();
  Result<void> add_scripts(const std::vector<PageScript>& scripts, Platform& platform);
  Result<void> add_transport(const WebviewCreateOptions& options);
  Result<void> add_focus_reports();
  void on_web_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args);

  // An event registration on one of the runtime's objects, removed on close.
  template <class Source>
  struct EventRegistration {
    EventRegistrationToken token{};
    HRESULT (STDMETHODCALLTYPE Source::*remove)(EventRegistrationToken) = nullptr;
  };
  using Registration = EventRegistration<ICoreWebView2>;
  using ControllerRegistration = EventRegistration<ICoreWebView2Controller>;

  // Adds `handler` to `source` with `add` (named `add_name` in the error) and, once added,
  // keeps the registration in `kept` so that `remove` takes it away again on close.
  template <class Source, class Handler>
  static Result<void> subscribe(std::type_identity_t<Source>& source, std::string_view add_name,
                                HRESULT (STDMETHODCALLTYPE Source::*add)(Handler*,
                                                                         EventRegistrationToken*),
                                HRESULT (STDMETHODCALLTYPE Source::*remove)(EventRegistrationToken),
                                std::type_identity_t<Handler>* handler,
                                std::vector<EventRegistration<Source>>& kept);

  ContainerWindow container_;
  Microsoft::WRL::ComPtr<ICoreWebView2Environment> environment_;
  Microsoft::WRL::ComPtr<ICoreWebView2Controller> controller_;
  Microsoft::WRL::ComPtr<ICoreWebView2> webview_;
  WebviewListener& listener_;
  ErrorLineWriter write_error_line_;
  std::vector<std::string> schemes_;
  std::vector<Registration> registrations_;
  std::vector<ControllerRegistration> controller_registrations_;
  FileDropTarget* drop_target_ = nullptr;  // one reference
  // New-window requests that could not be marked handled: held, never completed, so that the
  // runtime opens nothing for them while the web view lives.
  std::vector<Microsoft::WRL::ComPtr<ICoreWebView2Deferral>> held_new_windows_;
  bool closed_ = false;

  WebView2EngineMaker make_engine_;
  WebviewCreateOptions options_;
  Platform* platform_ = nullptr;
  std::optional<Bounds> bounds_;  // the last given, for a runtime made again
  // Deferred work checks it: false once closed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool making_engine_ = false;
  CrashRecovery crash_recovery_;
  std::unique_ptr<WebView2FailurePages> failure_pages_;
};

// The runtime's colour for the host's, and its preferred colour scheme for the host's theme.
COREWEBVIEW2_COLOR runtime_colour(const Colour& colour);
COREWEBVIEW2_PREFERRED_COLOR_SCHEME runtime_colour_scheme(ColourScheme scheme);

}  // namespace quillmere
