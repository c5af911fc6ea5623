/*
 * Decides once whether WebView2 can be used and builds web views on it. create() makes a container
 * window, then make_engine() creates the environment and, from it, the controller in that
 * container. Both creations are asynchronous: a completion handler fills a shared Pending, and
 * await() dispatches messages until it is done. Because those messages can close the window, the
 * container is checked after each wait. The finished parts go to a WebView2Webview, together with
 * a function that repeats make_engine() when the engine has to be made again.
 */
#include "host/webview/webview2/webview2_runtime.h"

#include <memory>

#include "base/error.h"
#include "base/win32/wide_text.h"
#include "host/platform.h"
#include "host/webview/webview2/com_handler.h"
#include "host/webview/webview2/container_window.h"
#include "host/webview/webview2/environment_options.h"
#include "host/webview/webview2/webview2_call.h"
#include "host/webview/webview2/webview2_webview.h"

namespace quillmere {

using Microsoft::WRL::ComPtr;

namespace {

// Follows the name of a call that reported success but gave a null pointer, as in
// "CreateCoreWebView2Controller completed without an object".
constexpr std::string_view kNoObject = " completed without an object";

COREWEBVIEW2_SCROLLBAR_STYLE runtime_scroll_bar_style(ScrollBarStyle style) {
  return style == ScrollBarStyle::kFluentOverlay ? COREWEBVIEW2_SCROLLBAR_STYLE_FLUENT_OVERLAY
                                                 : COREWEBVIEW2_SCROLLBAR_STYLE_DEFAULT;
}

// The outcome of one asynchronous creation, filled by its completion handler.
template <typename Interface>
struct Pending {
  bool done = false;
  // A failure code until the handler writes the real one, so an outcome that was never filled in
  // cannot pass for success.
  HRESULT result = E_PENDING;
  ComPtr<Interface> object;

  // Waits for the handler; an error when the loop stops first or the runtime failed.
  Result<ComPtr<Interface>> await(Platform& platform, std::string_view what) {
    // The order of the checks matters: `result` and `object` mean something only once the handler
    // ran, and the runtime's own error is reported in preference to the missing object that comes
    // with it.
    if (!platform.pump_until([this] { return done; })) {
      return fail(webview2_error(kGaveUpWaiting));
    }
    if (auto called = webview2_call(what, result); !called) return fail(called.error());
    if (object == nullptr) return fail(webview2_error(std::string(what) + std::string(kNoObject)));
    return object;
  }
};

// A completion handler of `Handler`'s kind that records its outcome into `pending`. The
// outcome is shared with the handler: it may run after a failed wait has returned.
template <typename Handler, typename Interface>
ComPtr<Handler> completion_handler(const std::shared_ptr<Pending<Interface>>& pending) {
  // The handler owns a share of `pending`, and assigning the borrowed `object` to a ComPtr adds a
  // reference, so the object survives the callback. S_OK is returned even for a failed creation,
  // as await() reports that failure.
  return make_com_handler<Handler>([pending](HRESULT result, Interface* object) {
    pending->result = result;
    pending->object = object;
    pending->done = true;
    return S_OK;
  });
}

Result<ComPtr<ICoreWebView2Environment>> create_environment(const WebView2Loader& loader,
                                                            const WebviewCreateOptions& options,
                                                            Platform& platform) {
  EnvironmentOptionValues values;
  values.additional_browser_arguments = to_wide(options.browser_arguments.text);
  values.are_browser_extensions_enabled = options.browser_extensions;
  values.language = to_wide(options.language);
  values.scroll_bar_style = runtime_scroll_bar_style(options.scroll_bar_style);
  const auto environment_options = EnvironmentOptions::create(std::move(values));

  auto pending = std::make_shared<Pending<ICoreWebView2Environment>>();
  const auto handler =
      completion_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(pending);
  // A failure to start returns at once; only a creation that started is waited for.
  if (auto started = loader.create_environment(options.profile_folder.value_or(FilePath()),
                                               environment_options.Get(), handler.Get());
      !started) {
    return fail(started.error());
  }
  return pending->await(platform, "CreateCoreWebView2EnvironmentWithOptions");
}

Result<ComPtr<ICoreWebView2Controller>> create_controller(ICoreWebView2Environment* environment,
                                                          HWND container,
                                                          const WebviewCreateOptions& options,
                                                          Platform& platform) {
  auto pending = std::make_shared<Pending<ICoreWebView2Controller>>();
  const auto handler =
      completion_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(pending);

  // Only a runtime without the interface makes the controller without options; any other
  // failure on the way is a creation failure.
  ComPtr<ICoreWebView2Environment10> environment10;
  const HRESULT queried = environment->QueryInterface(IID_PPV_ARGS(&environment10));
  if (queried == E_NOINTERFACE) {
    if (auto started =
            webview2_call("CreateCoreWebView2Controller",
                          environment->CreateCoreWebView2Controller(container, handler.Get()));
        !started) {
      return fail(started.error());
    }
    return pending->await(platform, "CreateCoreWebView2Controller");
  }
  if (auto got = webview2_call("QueryInterface(ICoreWebView2Environment10)", queried); !got) {
    return fail(got.error());
  }
  ComPtr<ICoreWebView2ControllerOptions> controller_options;
  if (auto made = webview2_call("CreateCoreWebView2ControllerOptions",
                                environment10->CreateCoreWebView2ControllerOptions(
                                    controller_options.ReleaseAndGetAddressOf()));
      !made) {
    return fail(made.error());
  }
  if (controller_options == nullptr) {
    return fail(webview2_error(std::string("CreateCoreWebView2ControllerOptions") +
                               std::string(kNoObject)));
  }
  if (auto set =
          webview2_call("put_IsInPrivateModeEnabled",
                        controller_options->put_IsInPrivateModeEnabled(options.private_mode));
      !set) {
    return fail(set.error());
  }
  ComPtr<ICoreWebView2ControllerOptions3> controller_options3;
  // Setting the colour here gives it to the controller from its creation. Where the interface is
  // lacking, the step is skipped without an error, and the web view's set_up() still sets the
  // colour on the finished controller if that one supports it.
  if (options.background && SUCCEEDED(controller_options.As(&controller_options3))) {
    if (auto set = webview2_call(
            "put_DefaultBackgroundColor",
            controller_options3->put_DefaultBackgroundColor(runtime_colour(*options.background)));
        !set) {
      return fail(set.error());
    }
  }
  if (auto started = webview2_call("CreateCoreWebView2ControllerWithOptions",
                                   environment10->CreateCoreWebView2ControllerWithOptions(
                                       container, controller_options.Get(), handler.Get()));
      !started) {
    return fail(started.error());
  }
  // Both ways of starting share the one handler and Pending, and the wait reports under the same
  // name for both.
  return pending->await(platform, "CreateCoreWebView2Controller");
}

// The environment and the controller in `container`, each waited for.
Result<WebView2Engine> make_engine(const WebView2Loader& loader, HWND container,
                                   const WebviewCreateOptions& options, Platform& platform) {
  auto environment = create_environment(loader, options, platform);
  if (!environment) return fail(environment.error());
  // The window may have been closed while the environment was made.
  if (!IsWindow(container)) return fail(webview2_error(kClosedWhileWaiting));

  auto controller = create_controller(environment->Get(), container, options, platform);
  if (!controller) return fail(controller.error());
  // The controller has no owner yet that would close it, so when the window went during the second
  // wait it is closed here.
  if (!IsWindow(container)) {
    (*controller)->Close();
    return fail(webview2_error(kClosedWhileWaiting));
  }
  return WebView2Engine{std::move(*environment), std::move(*controller)};
}

}  // namespace

// The answer is kept, also when it is no: a runtime installed later is not noticed by this object.
// With the DLL present but the version query failing, `loader_` is filled while `available_` is
// false, so a filled `loader_` alone does not mean that the runtime can be used. The version is
// asked before the loader is moved from.
bool WebView2Runtime::available() {
  if (available_) return *available_;
  auto loader = WebView2Loader::load();
  available_ = loader.has_value() && loader->browser_version().has_value();
  if (loader) loader_.emplace(std::move(*loader));
  return *available_;
}

Result<std::unique_ptr<Webview>> WebView2Runtime::create(NativeWindow& window,
                                                         const WebviewCreateOptions& options,
                                                         WebviewListener& listener,
                                                         Platform& platform) {
  if (!available() || !loader_) return fail(webview2_error("the runtime is not available"));
  auto container = ContainerWindow::create(static_cast<HWND>(window.native_handle()));
  if (!container) return fail(container.error());

  auto engine = make_engine(*loader_, container->handle(), options, platform);
  if (!engine) return fail(engine.error());

  // The loader stays loaded while this runtime lives, which outlives its web views.
  const WebView2Loader& loader = *loader_;
  // The function passed last captures `loader_` by reference. This holds because available() fills
  // `loader_` at most once, so the loader is not replaced under the web views.
  auto webview = std::make_unique<WebView2Webview>(
      std::move(*container), std::move(engine->environment), std::move(engine->controller),
      listener, write_error_line_,
      [&loader](HWND again_in, const WebviewCreateOptions& made_with, Platform& waiting_with) {
        return make_engine(loader, again_in, made_with, waiting_with);
      });
  // start() can fail halfway, with handlers already registered; close() undoes them, and the
  // close() in the destructor then does nothing.
  if (auto started = webview->start(options, platform); !started) {
    webview->close();
    return fail(started.error());
  }
  return std::unique_ptr<Webview>(std::move(webview));
}

}  // namespace quillmere
