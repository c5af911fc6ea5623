/*
 * Runs one WebView2 control inside a container window and connects it to a listener. start() keeps
 * the options and calls set_up(), which applies settings, subscribes to events, registers scripts
 * and request filters, and only then navigates. Page messages go straight to the listener, while
 * requests for the host's schemes go to it with a responder that may answer later. When a process
 * fails, the page is reloaded, a stopped page is shown, or make_engine_again() releases the engine
 * and repeats set_up() on a new one in the same container. `closed_`, `alive_` and null engine
 * pointers keep late calls from touching a released engine.
 */
#include "host/webview/webview2/webview2_webview.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/win32/wide_text.h"
#include "host/platform.h"
#include "host/scheme_address.h"
#include "host/webview/webview2/co_task_text.h"
#include "host/webview/webview2/com_handler.h"
#include "host/webview/webview2/file_drop_target.h"
#include "host/webview/webview2/process_failure.h"
#include "host/webview/webview2/web_resource_exchange.h"
#include "host/webview/webview2/webview2_call.h"

namespace quillmere {

using Microsoft::WRL::ComPtr;

namespace {

// Appended to an origin, so that a filter matches every path below it. The origin must come
// without a slash at its end, as this text brings its own.
constexpr wchar_t kFilterPathWildcard[] = L"/*";

// The answer given when the host's own cannot be made into a runtime response. Never
// nothing: a request completed without a response goes on to the network, and
// ipc.localhost resolves to this computer.
constexpr std::string_view kUnbuiltAnswer = "the answer could not be made";

// Sets the host's answer on the request, or the 500 answer when the runtime cannot make it.
void put_answer(ICoreWebView2WebResourceRequestedEventArgs* args,
                ICoreWebView2Environment* environment, const HttpResponse& response) {
  // The second attempt carries only a short fixed text, so it does not depend on whatever in the
  // host's response could not be converted.
  auto answer = make_web_resource_response(environment, response);
  if (!answer) {
    answer = make_web_resource_response(environment, plain_text_response(500, kUnbuiltAnswer));
  }
  if (answer) args->put_Response(answer->Get());
}

// Answers one WebResourceRequested event through its deferral, at most once.
class WebView2Responder final : public WebviewResponder {
 public:
  WebView2Responder(ComPtr<ICoreWebView2WebResourceRequestedEventArgs> args,
                    ComPtr<ICoreWebView2Deferral> deferral,
                    ComPtr<ICoreWebView2Environment> environment)
      : args_(std::move(args)),
        deferral_(std::move(deferral)),
        environment_(std::move(environment)) {}

  void respond(HttpResponse response) override {
    // The deferral is taken out of the member before anything else happens, so a second call, even
    // one made while the first is still running, finds null and returns.
    const ComPtr<ICoreWebView2Deferral> deferral = std::exchange(deferral_, nullptr);
    if (deferral == nullptr) return;
    // The response has to be on the arguments before Complete(), which lets the runtime go on with
    // the request. The references are dropped afterwards because the listener may keep the
    // responder for longer than the request lasts.
    put_answer(args_.Get(), environment_.Get(), response);
    deferral->Complete();
    args_.Reset();
    environment_.Reset();
  }

 private:
  ComPtr<ICoreWebView2WebResourceRequestedEventArgs> args_;
  ComPtr<ICoreWebView2Deferral> deferral_;
  ComPtr<ICoreWebView2Environment> environment_;
};

// The completion of one script registration.
struct ScriptRegistration {
  bool done = false;
  HRESULT result = E_PENDING;
};

}  // namespace

// The runtime's structure starts with alpha, so the order here matters: red 255, green 128, blue 0
// with alpha 200 becomes {200, 255, 128, 0}.
COREWEBVIEW2_COLOR runtime_colour(const Colour& colour) {
  return COREWEBVIEW2_COLOR{colour.alpha, colour.red, colour.green, colour.blue};
}

// Any scheme other than dark gives light; the runtime's automatic choice is not used.
COREWEBVIEW2_PREFERRED_COLOR_SCHEME runtime_colour_scheme(ColourScheme scheme) {
  return scheme == ColourScheme::kDark ? COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK
                                       : COREWEBVIEW2_PREFERRED_COLOR_SCHEME_LIGHT;
}

// Only stores what it is given. The calls to the runtime that can fail wait for start(), which can
// return an error.
WebView2Webview::WebView2Webview(ContainerWindow container,
                                 ComPtr<ICoreWebView2Environment> environment,
                                 ComPtr<ICoreWebView2Controller> controller,
                                 WebviewListener& listener, ErrorLineWriter write_error_line,
                                 WebView2EngineMaker make_engine)
    : container_(std::move(container)),
      environment_(std::move(environment)),
      controller_(std::move(controller)),
      listener_(listener),
      write_error_line_(std::move(write_error_line)),
      make_engine_(std::move(make_engine)) {}

WebView2Webview::~WebView2Webview() { close(); }

// The options are copied and the platform's address is kept because an engine made again later
// needs both, so the platform must outlive this object. `failure_pages_` has to exist before
// set_up(), as the navigation handlers registered there use it without a check.
Result<void> WebView2Webview::start(const WebviewCreateOptions& options, Platform& platform) {
  options_ = options;
  platform_ = &platform;
  failure_pages_ = std::make_unique<WebView2FailurePages>(
      options.start_address, options.background, &platform,
      [this](const std::string& address) { navigate(address); },
      [this](const std::string& page) { show_page(page); });
  return set_up(true);
}

// Prepares a fresh controller, for start() as well as for make_engine_again(), which passes false
// when a stopped page is to be shown in place of the start address. It returns at the first
// failure and leaves the earlier steps in place; release_engine() undoes them.
Result<void> WebView2Webview::set_up(bool navigate) {
  const WebviewCreateOptions& options = options_;
  Platform& platform = *platform_;
  // Kept for on_web_resource_requested(), which matches each request against these names.
  schemes_ = options.schemes;
  if (auto got = webview2_call("get_CoreWebView2", controller_->get_CoreWebView2(&webview_));
      !got) {
    return got;
  }
  if (webview_ == nullptr) return fail(webview2_error("the controller has no web view"));

  // The page's prefers-color-scheme follows the window's theme.
  ComPtr<ICoreWebView2_13> webview13;
  // A runtime without this interface is no error: the step is skipped and pages see the runtime's
  // own colour scheme.
  if (SUCCEEDED(webview_.As(&webview13))) {
    ComPtr<ICoreWebView2Profile> profile;
    if (auto got = webview2_call("get_Profile", webview13->get_Profile(&profile)); !got) return got;
    if (auto set = webview2_call(
            "put_PreferredColorScheme",
            profile->put_PreferredColorScheme(runtime_colour_scheme(options.colour_scheme)));
        !set) {
      return set;
    }
  }
  if (options.background) {
    ComPtr<ICoreWebView2Controller2> controller2;
    if (SUCCEEDED(controller_.As(&controller2))) {
      if (auto set = webview2_call(
              "put_DefaultBackgroundColor",
              controller2->put_DefaultBackgroundColor(runtime_colour(*options.background)));
          !set) {
        return set;
      }
    }
  }
  if (auto applied = apply_settings(options.settings); !applied) return applied;
  if (auto added = add_page_rules(); !added) return added;
  if (auto added = add_recovery(); !added) return added;
  // This step waits and dispatches messages, so handlers registered by the calls before it can
  // already run and close() may have been called meanwhile. It then returns an error, which keeps
  // the steps below from using a `webview_` that was reset.
  if (auto added = add_scripts(options.scripts, platform); !added) return added;
  if (auto added = add_transport(options); !added) return added;
  if (auto added = add_focus_reports(); !added) return added;

  // Navigation starts only after the scripts and filters are registered. A script added this way
  // runs in documents created later, so a first page loaded earlier could miss it, and its
  // requests to the host could go unseen.
  if (navigate) {
    const std::wstring address = to_wide(options.start_address);
    if (auto navigated = webview2_call("Navigate", webview_->Navigate(address.c_str()));
        !navigated) {
      return navigated;
    }
  }
  if (auto shown = webview2_call("put_IsVisible", controller_->put_IsVisible(options.visible));
      !shown) {
    return shown;
  }
  if (options.focus) focus();

  // `drop_target_` holds the reference that comes with `new`, given back in release_engine(). A
  // failed registration is written out and not returned, because the web view works without drops.
  if (options.drag_drop) {
    drop_target_ = new FileDropTarget(container_.handle(),
                                      [this](const DragEvent& event) { listener_.on_drag(event); });
    for (const std::string& failure : drop_target_->register_on(container_.handle())) {
      write_error_line_(webview2_error(failure) + "\n");
    }
  }
  return {};
}

Result<void> WebView2Webview::apply_settings(const WebviewSettings& wanted) {
  ComPtr<ICoreWebView2Settings> settings;
  if (auto got = webview2_call("get_Settings", webview_->get_Settings(&settings)); !got) {
    return got;
  }
  ComPtr<ICoreWebView2Settings2> settings2;
  ComPtr<ICoreWebView2Settings3> settings3;
  ComPtr<ICoreWebView2Settings4> settings4;
  ComPtr<ICoreWebView2Settings5> settings5;
  ComPtr<ICoreWebView2Settings6> settings6;
  ComPtr<ICoreWebView2Settings9> settings9;
  // The results are not checked: a failed query leaves its pointer null, and the writes below test
  // the pointer instead.
  settings.As(&settings2);
  settings.As(&settings3);
  settings.As(&settings4);
  settings.As(&settings5);
  settings.As(&settings6);
  settings.As(&settings9);

  // In this order; a setting whose interface this runtime lacks keeps the runtime's value.
  // Password saving is never written, and accelerator keys only when turned off.
  const std::wstring user_agent = wanted.user_agent ? to_wide(*wanted.user_agent) : L"";
  // Each entry pairs the name used in an error with a function, not with a finished result. Plain
  // results would run all the writes while the array is built, before the first one is checked. An
  // entry that does not apply returns S_OK, which the loop takes as written.
  const std::pair<const char*, std::function<HRESULT()>> writes[] = {
      {"put_IsStatusBarEnabled",
       [&] { return settings->put_IsStatusBarEnabled(wanted.status_bar); }},
      {"put_AreDefaultContextMenusEnabled",
       [&] { return settings->put_AreDefaultContextMenusEnabled(wanted.default_context_menus); }},
      {"put_IsZoomControlEnabled",
       [&] { return settings->put_IsZoomControlEnabled(wanted.zoom_control); }},
      {"put_AreDevToolsEnabled",
       [&] { return settings->put_AreDevToolsEnabled(wanted.developer_tools); }},
      {"put_IsScriptEnabled", [&] { return settings->put_IsScriptEnabled(wanted.scripts); }},
      {"put_UserAgent",
       [&] {
         // Without a wanted user agent nothing is written, not even an empty text, so the runtime
         // keeps its own.
         return wanted.user_agent && settings2 ? settings2->put_UserAgent(user_agent.c_str())
                                               : S_OK;
       }},
      {"put_AreBrowserAcceleratorKeysEnabled",
       [&] {
         return !wanted.browser_accelerator_keys && settings3
                    ? settings3->put_AreBrowserAcceleratorKeysEnabled(FALSE)
                    : S_OK;
       }},
      {"put_IsGeneralAutofillEnabled",
       [&] {
         return settings4 ? settings4->put_IsGeneralAutofillEnabled(wanted.general_autofill) : S_OK;
       }},
      {"put_IsPinchZoomEnabled",
       [&] { return settings5 ? settings5->put_IsPinchZoomEnabled(wanted.pinch_zoom) : S_OK; }},
      {"put_IsSwipeNavigationEnabled",
       [&] {
         return settings6 ? settings6->put_IsSwipeNavigationEnabled(wanted.swipe_navigation) : S_OK;
       }},
      {"put_IsNonClientRegionSupportEnabled",
       [&] {
         return settings9 ? settings9->put_IsNonClientRegionSupportEnabled(
                                wanted.non_client_region_support)
                          : S_OK;
       }},
  };
  // Stops at the first write that fails; the settings written before it stay in force.
  for (const auto& [name, write] : writes) {
    if (auto written = webview2_call(name, write()); !written) return written;
  }
  return {};
}

// Adds a handler and notes how to remove it. `Source` and `Handler` are deduced from the two
// method pointers; std::type_identity_t keeps `source` and `handler` out of the deduction, so that
// they convert like ordinary arguments.
template <class Source, class Handler>
Result<void> WebView2Webview::subscribe(
    std::type_identity_t<Source>& source, std::string_view add_name,
    HRESULT (STDMETHODCALLTYPE Source::*add)(Handler*, EventRegistrationToken*),
    HRESULT (STDMETHODCALLTYPE Source::*remove)(EventRegistrationToken),
    std::type_identity_t<Handler>* handler, std::vector<EventRegistration<Source>>& kept) {
  // The token is stored next to its matching remove method, which lets release_engine() undo a
  // subscription without knowing its event.
  EventRegistration<Source> registration{{}, remove};
  if (auto added = webview2_call(add_name, (source.*add)(handler, &registration.token)); !added) {
    return added;
  }
  // Reached only when the add succeeded, so the list holds no token that was never given out.
  kept.push_back(registration);
  return {};
}

Result<void> WebView2Webview::add_page_rules() {
  // This handler and the others that use the object capture a bare `this`. That depends on
  // release_engine() removing them before the object is gone.
  const auto on_close = make_com_handler<ICoreWebView2WindowCloseRequestedEventHandler>(
      [this](ICoreWebView2*, IUnknown*) {
        listener_.on_close_requested();
        return S_OK;
      });
  if (auto added = subscribe(
          *webview_.Get(), "add_WindowCloseRequested", &ICoreWebView2::add_WindowCloseRequested,
          &ICoreWebView2::remove_WindowCloseRequested, on_close.Get(), registrations_);
      !added) {
    return added;
  }

  // Handled with nothing opened: no new window, no external browser.
  const auto on_new_window = make_com_handler<ICoreWebView2NewWindowRequestedEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        LPWSTR uri = nullptr;
        // An address that cannot be read becomes empty text, and the listener is still told of the
        // request.
        const std::string address = SUCCEEDED(args->get_Uri(&uri)) ? take_co_task_text(uri) : "";
        if (auto handled = webview2_call("put_Handled", args->put_Handled(TRUE)); !handled) {
          write_error_line_(handled.error().message + "\n");
          // Not marked handled, the runtime would open the window once the handler returns;
          // it waits for a deferral that is never completed instead.
          ComPtr<ICoreWebView2Deferral> deferral;
          if (auto held = webview2_call("GetDeferral", args->GetDeferral(&deferral));
              held && deferral != nullptr) {
            // Keeping the reference holds the request open; the list is emptied when the engine is
            // released.
            held_new_windows_.push_back(std::move(deferral));
          } else {
            write_error_line_(
                (held ? webview2_error("GetDeferral gave no deferral") : held.error().message) +
                "\n");
          }
        }
        // Reported whether or not marking the request as handled worked, so the listener hears of
        // each request that reaches this handler.
        listener_.on_new_window_requested(address);
        return S_OK;
      });
  if (auto added = subscribe(
          *webview_.Get(), "add_NewWindowRequested", &ICoreWebView2::add_NewWindowRequested,
          &ICoreWebView2::remove_NewWindowRequested, on_new_window.Get(), registrations_);
      !added) {
    return added;
  }

  // Every navigation proceeds; the handler is where a navigation rule would go, and it notes
  // each navigation's address for its completion. Downloads and title changes get no rule:
  // the runtime's own download behaviour applies and the window keeps its title.
  const auto on_navigation = make_com_handler<ICoreWebView2NavigationStartingEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        UINT64 id = 0;
        LPWSTR uri = nullptr;
        // The address is asked for only once the id was read, so no text is handed out that would
        // then be left without an owner. The same id comes back in the completion handler and
        // joins the two events.
        if (SUCCEEDED(args->get_NavigationId(&id)) && SUCCEEDED(args->get_Uri(&uri))) {
          failure_pages_->navigation_starting(id, take_co_task_text(uri));
        }
        return S_OK;
      });
  if (auto added = subscribe(
          *webview_.Get(), "add_NavigationStarting", &ICoreWebView2::add_NavigationStarting,
          &ICoreWebView2::remove_NavigationStarting, on_navigation.Get(), registrations_);
      !added) {
    return added;
  }
  return {};
}

Result<void> WebView2Webview::add_recovery() {
  const auto on_process = make_com_handler<ICoreWebView2ProcessFailedEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
        COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
        if (SUCCEEDED(args->get_ProcessFailedKind(&kind))) on_process_failed(kind);
        return S_OK;
      });
  if (auto added =
          subscribe(*webview_.Get(), "add_ProcessFailed", &ICoreWebView2::add_ProcessFailed,
                    &ICoreWebView2::remove_ProcessFailed, on_process.Get(), registrations_);
      !added) {
    return added;
  }

  const auto on_completed = make_com_handler<ICoreWebView2NavigationCompletedEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
        BOOL success = FALSE;
        COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
        UINT64 id = 0;
        // The error status is read only for a failed navigation; a successful one is passed on
        // with the status still UNKNOWN. If a needed value cannot be read, the completion is not
        // reported at all.
        if (SUCCEEDED(args->get_IsSuccess(&success)) && SUCCEEDED(args->get_NavigationId(&id)) &&
            (success || SUCCEEDED(args->get_WebErrorStatus(&status)))) {
          failure_pages_->navigation_completed(id, success, status);
        }
        return S_OK;
      });
  if (auto added = subscribe(
          *webview_.Get(), "add_NavigationCompleted", &ICoreWebView2::add_NavigationCompleted,
          &ICoreWebView2::remove_NavigationCompleted, on_completed.Get(), registrations_);
      !added) {
    return added;
  }
  return {};
}

void WebView2Webview::on_process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  const EngineFailure failure = sort_process_failure(kind);
  // The current time is passed along with the kind of failure, and the answer decides between
  // doing nothing, reloading in place and the two heavier steps below the switch.
  const Recovery recovery = crash_recovery_.failed(failure, CrashRecovery::Clock::now());
  switch (recovery) {
    case Recovery::kNothing:
      return;
    case Recovery::kReload:
      if (auto reloaded = webview2_call("Reload", webview_->Reload()); !reloaded) {
        write_error_line_(reloaded.error().message + "\n");
      }
      return;
    case Recovery::kMakeWebviewAgain:
    case Recovery::kShowStoppedPage:
      break;
  }
  // `stopped` also tells make_engine_again() what to load. When the engine ended and recovery is
  // kMakeWebviewAgain, it stays empty and the new engine opens the start address. With
  // kShowStoppedPage it holds the reason, and the new engine shows the stopped page instead.
  std::optional<std::string> stopped;
  if (recovery == Recovery::kShowStoppedPage) stopped = std::string(process_failure_text(kind));
  // While the engine still runs, the present web view can show the page. Once it has ended, a new
  // engine is needed even for that.
  if (failure != EngineFailure::kEngineEnded) {
    failure_pages_->show_stopped(*stopped);
    return;
  }
  // Not inside the runtime's own call: the controller that raised it is closed first.
  platform_->defer([this, alive = alive_, stopped] {
    if (*alive) make_engine_again(stopped);
  });
}

// Called back by `failure_pages_`, which gets no result, so a failure is written out. `webview_`
// is null while an engine is being replaced and after a failed replacement; the call is then
// dropped.
void WebView2Webview::navigate(const std::string& address) {
  if (closed_ || webview_ == nullptr) return;
  const std::wstring wide_address = to_wide(address);
  if (auto navigated = webview2_call("Navigate", webview_->Navigate(wide_address.c_str()));
      !navigated) {
    write_error_line_(navigated.error().message + "\n");
  }
}

// Loads the given text itself as the document, under the same conditions as navigate().
void WebView2Webview::show_page(const std::string& page) {
  if (closed_ || webview_ == nullptr) return;
  const std::wstring html = to_wide(page);
  if (auto shown = webview2_call("NavigateToString", webview_->NavigateToString(html.c_str()));
      !shown) {
    write_error_line_(shown.error().message + "\n");
  }
}

// `stopped_reason` is empty to start over at the start address, or holds the text for a stopped
// page.
void WebView2Webview::make_engine_again(std::optional<std::string> stopped_reason) {
  // `make_engine_` dispatches messages while it waits, so a second deferred call can arrive during
  // the first; the flag makes it return.
  if (closed_ || making_engine_) return;
  making_engine_ = true;
  release_engine();
  // The noted navigation ids belong to the engine just released and must not be matched with
  // completions from the new one.
  failure_pages_->forget_navigations();
  auto made = make_engine_(container_.handle(), options_, *platform_);
  making_engine_ = false;
  // close() ran during the wait and released what this object held then. The new controller was
  // not part of that, so it is closed here.
  if (closed_) {  // the window went while the runtime was made
    if (made) made->controller->Close();
    return;
  }
  // With no new engine the pointers stay null, and methods such as navigate() and
  // evaluate_script() return without effect.
  if (!made) {
    write_error_line_(made.error().message + "\n");
    return;
  }
  environment_ = std::move(made->environment);
  controller_ = std::move(made->controller);
  if (auto set = set_up(!stopped_reason); !set) {
    write_error_line_(set.error().message + "\n");
    return;
  }
  // The new controller knows nothing of the earlier size, so the last bounds are applied again.
  // The stopped page comes last, as it needs the `webview_` that set_up() fetched.
  if (bounds_) set_bounds(*bounds_);
  if (stopped_reason) failure_pages_->show_stopped(*stopped_reason);
}

Result<void> WebView2Webview::add_focus_reports() {
  // The web view's own focus changes are no change of the window's focus as pages see it
  // (that follows the window's activation), so they are taken and not passed on.
  const auto on_focus = make_com_handler<ICoreWebView2FocusChangedEventHandler>(
      [](ICoreWebView2Controller*, IUnknown*) { return S_OK; });
  // These tokens go into a list of their own because they must be removed through the controller,
  // not through the web view. One handler serves both events.
  if (auto added = subscribe(
          *controller_.Get(), "add_GotFocus", &ICoreWebView2Controller::add_GotFocus,
          &ICoreWebView2Controller::remove_GotFocus, on_focus.Get(), controller_registrations_);
      !added) {
    return added;
  }
  if (auto added = subscribe(
          *controller_.Get(), "add_LostFocus", &ICoreWebView2Controller::add_LostFocus,
          &ICoreWebView2Controller::remove_LostFocus, on_focus.Get(), controller_registrations_);
      !added) {
    return added;
  }
  return {};
}

Result<void> WebView2Webview::add_scripts(const std::vector<PageScript>& scripts,
                                          Platform& platform) {
  // Registered in order; the runtime runs them in the order they were added, in every frame
  // (it has no main-frame-only form). The outcomes are shared with the handlers, which may
  // run after a failed wait has returned.
  auto registrations = std::make_shared<std::vector<ScriptRegistration>>(scripts.size());
  // The vector has its full size before the first call and each handler writes to its own index,
  // so completions may arrive in any order.
  for (std::size_t index = 0; index < scripts.size(); ++index) {
    const std::wstring text = to_wide(scripts[index].source);
    const auto done =
        make_com_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [registrations, index](HRESULT result, LPCWSTR) {
              (*registrations)[index] = ScriptRegistration{true, result};
              return S_OK;
            });
    if (auto added =
            webview2_call("AddScriptToExecuteOnDocumentCreated",
                          webview_->AddScriptToExecuteOnDocumentCreated(text.c_str(), done.Get()));
        !added) {
      return added;
    }
  }
  // A script that failed also counts as done, so it ends the wait and its error is found below.
  // With no scripts the condition is true from the start.
  const bool completed = platform.pump_until([&registrations] {
    return std::ranges::all_of(*registrations,
                               [](const ScriptRegistration& script) { return script.done; });
  });
  if (!completed) return fail(webview2_error(kGaveUpWaiting));
  if (!IsWindow(container_.handle())) return fail(webview2_error(kClosedWhileWaiting));
  // Checked in the order of the scripts, not of completion: if the second and third of three
  // failed, the error of the second is returned.
  for (const ScriptRegistration& script : *registrations) {
    if (auto added = webview2_call("AddScriptToExecuteOnDocumentCreated", script.result); !added) {
      return added;
    }
  }
  return {};
}

Result<void> WebView2Webview::add_transport(const WebviewCreateOptions& options) {
  const auto on_message = make_com_handler<ICoreWebView2WebMessageReceivedEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
        LPWSTR text = nullptr;
        // The bridge posts strings only; anything else is no call.
        if (FAILED(args->TryGetWebMessageAsString(&text)) || text == nullptr) return S_OK;
        std::string message = take_co_task_text(text);
        LPWSTR source = nullptr;
        // The sending page's address goes along with its message; it is empty when the runtime
        // does not give one.
        std::string page_address =
            SUCCEEDED(args->get_Source(&source)) ? take_co_task_text(source) : "";
        listener_.on_web_message(std::move(message), std::move(page_address));
        return S_OK;
      });
  if (auto added = subscribe(
          *webview_.Get(), "add_WebMessageReceived", &ICoreWebView2::add_WebMessageReceived,
          &ICoreWebView2::remove_WebMessageReceived, on_message.Get(), registrations_);
      !added) {
    return added;
  }

  // The event is raised only for addresses that match a filter, so this handler sees nothing until
  // the loop below has added them.
  const auto on_resource = make_com_handler<ICoreWebView2WebResourceRequestedEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        on_web_resource_requested(args);
        return S_OK;
      });
  if (auto added = subscribe(
          *webview_.Get(), "add_WebResourceRequested", &ICoreWebView2::add_WebResourceRequested,
          &ICoreWebView2::remove_WebResourceRequested, on_resource.Get(), registrations_);
      !added) {
    return added;
  }

  ComPtr<ICoreWebView2_22> webview22;
  // A null pointer afterwards selects the older filter call in the loop.
  webview_.As(&webview22);
  for (const std::string& scheme : options.schemes) {
    const std::wstring filter =
        to_wide(localhost_origin(scheme, options.use_https_scheme)) + kFilterPathWildcard;
    // With the source kinds, requests from workers are seen too.
    const HRESULT result = webview22 != nullptr
                               ? webview22->AddWebResourceRequestedFilterWithRequestSourceKinds(
                                     filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
                                     COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL)
                               : webview_->AddWebResourceRequestedFilter(
                                     filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    if (auto added = webview2_call("AddWebResourceRequestedFilter", result); !added) return added;
  }
  return {};
}

void WebView2Webview::on_web_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  if (FAILED(args->get_Request(&request)) || request == nullptr) return;
  // Gives nothing for a request outside `schemes_`. The filters should already keep those away,
  // but the request is checked by itself.
  auto http = read_web_resource_request(request.Get(), schemes_);
  if (!http) return;  // not ours: the runtime goes on as without a handler
  // The deferral lets the listener answer after this handler has returned; without one the runtime
  // would go on as soon as it returns.
  ComPtr<ICoreWebView2Deferral> deferral;
  if (FAILED(args->GetDeferral(&deferral)) || deferral == nullptr) {
    // The host's answer cannot wait for a later reply: the request is answered now.
    put_answer(args, environment_.Get(), plain_text_response(500, kUnbuiltAnswer));
    return;
  }
  // The responder takes its own references to the arguments and the environment, so it can still
  // build an answer after this handler returned or release_engine() reset `environment_`.
  auto responder = std::make_shared<WebView2Responder>(
      ComPtr<ICoreWebView2WebResourceRequestedEventArgs>(args), std::move(deferral), environment_);
  listener_.on_scheme_request(std::move(*http), std::move(responder));
}

// Starts the script and does not wait: the handlers ignore both result and error, so a caller
// learns nothing of a script that failed. The newer call is used where the runtime has it.
void WebView2Webview::evaluate_script(const std::string& script) {
  if (closed_ || webview_ == nullptr) return;
  const std::wstring text = to_wide(script);
  ComPtr<ICoreWebView2_21> webview21;
  if (SUCCEEDED(webview_.As(&webview21))) {
    const auto done = make_com_handler<ICoreWebView2ExecuteScriptWithResultCompletedHandler>(
        [](HRESULT, ICoreWebView2ExecuteScriptResult*) { return S_OK; });
    webview21->ExecuteScriptWithResult(text.c_str(), done.Get());
  } else {
    const auto done = make_com_handler<ICoreWebView2ExecuteScriptCompletedHandler>(
        [](HRESULT, LPCWSTR) { return S_OK; });
    webview_->ExecuteScript(text.c_str(), done.Get());
  }
}

void WebView2Webview::set_bounds(const Bounds& bounds) {
  // Stored before the check, so that bounds given while no engine exists are applied by
  // make_engine_again().
  bounds_ = bounds;
  if (closed_ || controller_ == nullptr) return;
  const int width = static_cast<int>(bounds.width);
  const int height = static_cast<int>(bounds.height);
  // The container carries the position and the controller fills it from its own corner. Bounds at
  // 10, 20 of size 800 by 600 move the container there and give the controller {0, 0, 800, 600};
  // since left and top are 0, right and bottom equal the size.
  container_.move(bounds.x, bounds.y, width, height);
  controller_->put_Bounds(RECT{0, 0, width, height});
}

// A move of the parent window leaves the container's place inside it unchanged, so the runtime has
// to be told.
void WebView2Webview::notify_parent_moved() {
  if (!closed_ && controller_ != nullptr) controller_->NotifyParentWindowPositionChanged();
}

void WebView2Webview::set_colour_scheme(ColourScheme scheme) {
  options_.colour_scheme = scheme;  // and for a runtime made again
  if (closed_) return;
  ComPtr<ICoreWebView2_13> webview13;
  if (webview_ == nullptr || FAILED(webview_.As(&webview13))) return;
  ComPtr<ICoreWebView2Profile> profile;
  if (SUCCEEDED(webview13->get_Profile(&profile)) && profile != nullptr) {
    profile->put_PreferredColorScheme(runtime_colour_scheme(scheme));
  }
}

void WebView2Webview::focus() {
  if (!closed_ && controller_ != nullptr) {
    controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  }
}

void WebView2Webview::close() {
  if (closed_) return;
  // Set before anything is released, so a call that comes in during the teardown returns early,
  // and so does a second close().
  closed_ = true;
  *alive_ = false;
  failure_pages_.reset();
  // Comes before the container is destroyed, because the drop target is registered on that window
  // and the controller lives in it.
  release_engine();
  container_.destroy();
}

// Takes the engine down but leaves the container, the options and the bounds, so that
// make_engine_again() can build on them. It also copes with an engine that is only partly set up
// or already gone.
void WebView2Webview::release_engine() {
  if (drop_target_ != nullptr) {
    drop_target_->revoke();
    std::exchange(drop_target_, nullptr)->Release();
  }
  if (webview_ != nullptr) {
    // Handlers are removed while the web view is still open, so that closing the controller does
    // not call back into this object through them.
    for (const Registration& registration : registrations_) {
      (webview_.Get()->*registration.remove)(registration.token);
    }
  }
  // Emptied even when there was no web view, so the next set_up() starts without tokens from an
  // engine that is gone.
  registrations_.clear();
  if (controller_ != nullptr) {
    for (const ControllerRegistration& registration : controller_registrations_) {
      (controller_.Get()->*registration.remove)(registration.token);
    }
  }
  controller_registrations_.clear();
  if (controller_ != nullptr) controller_->Close();
  // Dropped only after Close(), so the new-window requests stay held for as long as the web view
  // is open.
  held_new_windows_.clear();
  webview_.Reset();
  controller_.Reset();
  environment_.Reset();
}

}  // namespace quillmere
