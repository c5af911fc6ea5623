// The loader exports and the environment, controller options and controller of the stand-in.
#include <objbase.h>

#include <string>
#include <type_traits>
#include <utility>

#include "base/process_environment.h"
#include "fakes/webview2_loader/fake_objects.h"
#include "fakes/webview2_loader/thread_queue.h"
#include "host/webview/webview2/loader_functions.h"

namespace quillmere::fake_webview2 {
namespace {

// Both the exported version function and the environment's get_BrowserVersionString return this
// string, so a host that compares the two sees them agree.
constexpr wchar_t kVersion[] = L"146.0.3848.0";

// Names the COM apartment of the calling thread for the log. CoGetApartmentType fails on a thread
// where COM isn't initialized, which gives "none". The main STA and further STAs are reported
// alike, because the log only needs the threading model.
std::string apartment() {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
  switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA:
      return "STA";
    case APTTYPE_MTA:
      return "MTA";
    default:
      return "other";
  }
}

// IsWindow is asked first, so a null or already destroyed handle is logged as "invalid" and
// GetClassNameW isn't called on it. For a live window the class name shows which window the host
// passed as parent.
std::string window_text(HWND window) {
  if (window == nullptr || !IsWindow(window)) return "invalid";
  wchar_t class_name[256];
  GetClassNameW(window, class_name, 256);
  return "valid class=" + text(class_name);
}

// What the runtime reads from the host's options object, in the order it reads them.
void read_options(ICoreWebView2EnvironmentOptions* options) {
  // Null options are accepted and logged in one line, and the environment is still created
  // afterwards.
  if (options == nullptr) {
    log_line("EnvironmentOptions none");
    return;
  }
  // Calls one string getter and logs its result and value together. value starts as null, so a
  // getter that fails without writing leaves a defined pointer for the log and for the free below.
  const auto read_text = [](const char* name, auto getter) {
    LPWSTR value = nullptr;
    const HRESULT result = getter(&value);
    log_line(std::string("EnvironmentOptions.") + name + " hr=" + hex(result) +
             " value=" + text(value));
    // The getter hands over ownership of the string, so it is freed here, after the log line has
    // read it. CoTaskMemFree does nothing for null.
    CoTaskMemFree(value);
  };
  read_text("get_AdditionalBrowserArguments",
            [&](LPWSTR* value) { return options->get_AdditionalBrowserArguments(value); });
  read_text("get_Language", [&](LPWSTR* value) { return options->get_Language(value); });
  read_text("get_TargetCompatibleBrowserVersion",
            [&](LPWSTR* value) { return options->get_TargetCompatibleBrowserVersion(value); });
  // The later option interfaces are optional, so they are queried rather than assumed. An object
  // without the interface gets an "unsupported" line, which keeps the number of log lines the same
  // in both cases.
  ComPtr<ICoreWebView2EnvironmentOptions6> options6;
  if (SUCCEEDED(options->QueryInterface(IID_PPV_ARGS(&options6)))) {
    // 2 is neither TRUE nor FALSE. If the getter returns success without writing its output, the
    // log shows value=2 instead of a believable answer.
    BOOL enabled = 2;
    const HRESULT result = options6->get_AreBrowserExtensionsEnabled(&enabled);
    log_line("EnvironmentOptions.get_AreBrowserExtensionsEnabled hr=" + hex(result) +
             " value=" + std::to_string(enabled));
  } else {
    log_line("EnvironmentOptions.get_AreBrowserExtensionsEnabled unsupported");
  }
  ComPtr<ICoreWebView2EnvironmentOptions8> options8;
  if (SUCCEEDED(options->QueryInterface(IID_PPV_ARGS(&options8)))) {
    COREWEBVIEW2_SCROLLBAR_STYLE style{};
    const HRESULT result = options8->get_ScrollBarStyle(&style);
    log_line("EnvironmentOptions.get_ScrollBarStyle hr=" + hex(result) +
             " value=" + std::to_string(style));
  } else {
    log_line("EnvironmentOptions.get_ScrollBarStyle unsupported");
  }
}

// Environment

HRESULT STDMETHODCALLTYPE
create_controller_with(FakeEnvironment* self, HWND parent, FakeControllerOptions* options,
                       ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  // Rejected before anything is logged: without a handler there is nowhere to deliver the result.
  if (handler == nullptr) return E_POINTER;
  if (options != nullptr) {
    // The options are read here, during the call, and the task doesn't capture them. The host may
    // therefore release or change them as soon as the call returns.
    log_line("Environment.CreateCoreWebView2ControllerWithOptions parentWindow=" +
             window_text(parent) + " privateMode=" + std::to_string(options->private_mode) +
             " background=" + std::to_string(options->background.A) + "," +
             std::to_string(options->background.R) + "," + std::to_string(options->background.G) +
             "," + std::to_string(options->background.B));
  } else {
    log_line("Environment.CreateCoreWebView2Controller parentWindow=" + window_text(parent));
  }
  ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> kept(handler);
  // The task uses self as a raw pointer, so the environment needs its own reference until the task
  // has run. The handler is held by the ComPtr that the closure copies.
  fake_add_ref(self);
  // The handler runs from the thread's queue, after this call has returned. A host that expects
  // the controller directly after the call would find none, which is how the asynchronous API
  // behaves.
  post_to_this_thread([self, parent, kept] {
    // The step is tested inside the task, so this failure arrives as the HRESULT given to the
    // handler while the creation call itself has already reported S_OK.
    if (should_fail("controller")) {
      log_line("ControllerCompleted hr=" + hex(E_FAIL));
      kept->Invoke(E_FAIL, nullptr);
    } else {
      FakeController* controller = make_controller(self, parent);
      log_line("ControllerCompleted hr=" + hex(S_OK));
      kept->Invoke(S_OK, as<ICoreWebView2Controller>(controller));
      // Drops the reference from creation. The controller outlives the callback only if the
      // handler took a reference of its own during Invoke.
      fake_release(controller);
    }
    // Balances the fake_add_ref made before posting. It stands after both branches, so the failing
    // path gives the reference back too.
    fake_release(self);
  });
  return S_OK;
}

HRESULT STDMETHODCALLTYPE
create_controller(FakeEnvironment* self, HWND parent,
                  ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  return create_controller_with(self, parent, nullptr, handler);
}

HRESULT STDMETHODCALLTYPE create_controller_with_options(
    FakeEnvironment* self, HWND parent, ICoreWebView2ControllerOptions* options,
    ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  // Null has to be refused here, because the shared body takes it to mean the call without options
  // and would log the wrong entry point.
  if (options == nullptr) return E_INVALIDARG;
  return create_controller_with(self, parent, self_of<FakeControllerOptions>(options), handler);
}

HRESULT STDMETHODCALLTYPE create_controller_options(FakeEnvironment* /*self*/,
                                                    ICoreWebView2ControllerOptions** value) {
  log_line("Environment.CreateCoreWebView2ControllerOptions");
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  // This failure is returned from the call itself, with the output already null, unlike the
  // "controller" step, which reports through the handler.
  if (should_fail("controller-options")) return E_UNEXPECTED;
  *value = as<ICoreWebView2ControllerOptions>(make_controller_options());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE create_web_resource_response(FakeEnvironment* self, IStream* content,
                                                       int status, LPCWSTR reason, LPCWSTR headers,
                                                       ICoreWebView2WebResourceResponse** value) {
  log_line("Environment.CreateWebResourceResponse status=" + std::to_string(status) +
           " reason=" + text(reason) + " headers=" + text(headers));
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  // The failure happens once per environment. With the step "response" the first call returns
  // E_OUTOFMEMORY and sets response_failed; the second call passes this test and builds a
  // response. A host that answers a failed response with an error response can therefore still
  // create that one.
  if (should_fail("response") && !self->response_failed) {
    self->response_failed = true;
    log_line("Environment.CreateWebResourceResponse hr=" + hex(E_OUTOFMEMORY));
    return E_OUTOFMEMORY;
  }
  *value = as<ICoreWebView2WebResourceResponse>(make_response(content, status, reason, headers));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE get_browser_version(FakeEnvironment* /*self*/, LPWSTR* value) {
  log_line("Environment.get_BrowserVersionString");
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(kVersion);
  return S_OK;
}

// Controller options

HRESULT STDMETHODCALLTYPE put_private_mode(FakeControllerOptions* self, BOOL value) {
  log_line("ControllerOptions.put_IsInPrivateModeEnabled value=" + std::to_string(value));
  self->private_mode = value;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE get_private_mode(FakeControllerOptions* self, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->private_mode;
  return S_OK;
}

// The log shows the argument as it came, while the stored name is an empty string for null, since
// a string can't be assigned from a null pointer.
HRESULT STDMETHODCALLTYPE put_profile_name(FakeControllerOptions* self, LPCWSTR value) {
  log_line("ControllerOptions.put_ProfileName value=" + text(value));
  self->profile_name = value != nullptr ? value : L"";
  return S_OK;
}

HRESULT STDMETHODCALLTYPE put_script_locale(FakeControllerOptions* self, LPCWSTR value) {
  log_line("ControllerOptions.put_ScriptLocale value=" + text(value));
  self->script_locale = value != nullptr ? value : L"";
  return S_OK;
}

// The channels are bytes, and std::to_string prints them as numbers, not characters. Opaque white
// gives "a=255 r=255 g=255 b=255".
std::string color_fields(COREWEBVIEW2_COLOR color) {
  return "a=" + std::to_string(color.A) + " r=" + std::to_string(color.R) +
         " g=" + std::to_string(color.G) + " b=" + std::to_string(color.B);
}

// Unlike the controller's own background setter, this one stores the color, because
// create_controller_with logs it again when the options are used.
HRESULT STDMETHODCALLTYPE put_options_background(FakeControllerOptions* self,
                                                 COREWEBVIEW2_COLOR value) {
  log_line("ControllerOptions.put_DefaultBackgroundColor " + color_fields(value));
  self->background = value;
  return S_OK;
}

// Controller

HRESULT STDMETHODCALLTYPE put_visible(FakeController* /*self*/, BOOL value) {
  log_line("Controller.put_IsVisible value=" + std::to_string(value));
  return S_OK;
}

// The runtime's window inside the parent covers the bounds, as the page does.
HRESULT STDMETHODCALLTYPE put_bounds(FakeController* self, RECT bounds) {
  log_line("Controller.put_Bounds left=" + std::to_string(bounds.left) +
           " top=" + std::to_string(bounds.top) + " right=" + std::to_string(bounds.right) +
           " bottom=" + std::to_string(bounds.bottom));
  // Close sets child to null, so bounds that arrive after it are logged without touching a window.
  if (self->child != nullptr) {
    // RECT holds edges while SetWindowPos wants a size, hence the subtractions: left=10 and
    // right=810 give a width of 800. The flags keep the stacking order and avoid activation, so a
    // resize doesn't take the focus.
    SetWindowPos(self->child, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return S_OK;
}

// Returns before the focus event is raised. The controller gets an extra reference for the posted
// task, so it is still there if the host releases it in between.
HRESULT STDMETHODCALLTYPE move_focus(FakeController* self, COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
  log_line("Controller.MoveFocus reason=" + std::to_string(reason));
  // The page takes the focus later, as the runtime reports it.
  fake_add_ref(self);
  post_to_this_thread([self] {
    log_line("Page.GotFocus");
    FakePlainArgs* args = make_plain_args();
    // The loop goes over a snapshot of the registrations, so a handler can add or remove handlers
    // while it runs without disturbing the iteration.
    for (const auto& handler : self->got_focus.snapshot()) {
      handler->Invoke(as<ICoreWebView2Controller>(self), as<IUnknown>(args));
    }
    fake_release(args);
    // This must stay last in the task: it may drop the final reference, and the loop above still
    // uses self.
    fake_release(self);
  });
  return S_OK;
}

HRESULT STDMETHODCALLTYPE add_got_focus(FakeController* self,
                                        ICoreWebView2FocusChangedEventHandler* handler,
                                        EventRegistrationToken* token) {
  log_line("Controller.add_GotFocus");
  return self->got_focus.add(handler, token);
}

HRESULT STDMETHODCALLTYPE remove_got_focus(FakeController* self, EventRegistrationToken token) {
  log_line("Controller.remove_GotFocus");
  return self->got_focus.remove(token);
}

// Focus loss has its own registration list, so a token from add_GotFocus belongs with
// remove_GotFocus and not with the function for lost focus.
HRESULT STDMETHODCALLTYPE add_lost_focus(FakeController* self,
                                         ICoreWebView2FocusChangedEventHandler* handler,
                                         EventRegistrationToken* token) {
  log_line("Controller.add_LostFocus");
  return self->lost_focus.add(handler, token);
}

HRESULT STDMETHODCALLTYPE remove_lost_focus(FakeController* self, EventRegistrationToken token) {
  log_line("Controller.remove_LostFocus");
  return self->lost_focus.remove(token);
}

HRESULT STDMETHODCALLTYPE get_parent(FakeController* self, HWND* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->parent;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE notify_position(FakeController* /*self*/) {
  log_line("Controller.NotifyParentWindowPositionChanged");
  return S_OK;
}

// Marks the controller closed and removes its window, but doesn't free the object. The webview is
// kept until the last reference goes and the destroy function runs.
HRESULT STDMETHODCALLTYPE close_controller(FakeController* self) {
  log_line("Controller.Close");
  self->closed = true;
  // The exchange clears child before the window is destroyed. Messages sent during destruction, a
  // second Close and the destroy function then find null instead of a dead handle.
  destroy_runtime_child_window(std::exchange(self->child, nullptr));
  return S_OK;
}

// Gives out the webview that make_controller stored, so repeated calls refer to the same page
// object.
HRESULT STDMETHODCALLTYPE get_webview(FakeController* self, ICoreWebView2** value) {
  log_line("Controller.get_CoreWebView2");
  return hand_out(self->webview, value);
}

HRESULT STDMETHODCALLTYPE put_controller_background(FakeController* /*self*/,
                                                    COREWEBVIEW2_COLOR value) {
  log_line("Controller.put_DefaultBackgroundColor " + color_fields(value));
  return S_OK;
}

}  // namespace

// Reads the variable on each call, so a test can change the step while the program runs. The whole
// value is compared, which selects one step at a time: "controller" makes controller creation fail
// but leaves "controller-options" working.
bool should_fail(std::string_view step) {
  return get_environment_variable("QUILLMERE_FAKE_WEBVIEW2_FAIL") == step;
}

// Environment10 derives from the earlier environment interfaces, so one table serves the whole
// chain, and methods named through the first interface share it with the newest ones. The list of
// ids names each version, because a host may ask for any of them.
FakeEnvironment* make_environment() {
  static const VTable<FakeEnvironment> vtable = [] {
    VTable<FakeEnvironment> table(
        &ICoreWebView2Environment10::CreateCoreWebView2CompositionControllerWithOptions);
    table.set<&ICoreWebView2Environment::CreateCoreWebView2Controller>(&create_controller)
        .set<&ICoreWebView2Environment::CreateWebResourceResponse>(&create_web_resource_response)
        .set<&ICoreWebView2Environment::get_BrowserVersionString>(&get_browser_version)
        .set<&ICoreWebView2Environment10::CreateCoreWebView2ControllerOptions>(
            &create_controller_options)
        .set<&ICoreWebView2Environment10::CreateCoreWebView2ControllerWithOptions>(
            &create_controller_with_options);
    return table;
  }();
  return make_fake(vtable, "Environment",
                   {__uuidof(ICoreWebView2Environment), __uuidof(ICoreWebView2Environment2),
                    __uuidof(ICoreWebView2Environment3), __uuidof(ICoreWebView2Environment4),
                    __uuidof(ICoreWebView2Environment5), __uuidof(ICoreWebView2Environment6),
                    __uuidof(ICoreWebView2Environment7), __uuidof(ICoreWebView2Environment8),
                    __uuidof(ICoreWebView2Environment9), __uuidof(ICoreWebView2Environment10)});
}

// Three interface versions share one table, as in the environment. The setter for the background
// color is both the last method of the newest interface and one that is implemented.
FakeControllerOptions* make_controller_options() {
  static const VTable<FakeControllerOptions> vtable = [] {
    VTable<FakeControllerOptions> table(
        &ICoreWebView2ControllerOptions3::put_DefaultBackgroundColor);
    table.set<&ICoreWebView2ControllerOptions::put_ProfileName>(&put_profile_name)
        .set<&ICoreWebView2ControllerOptions::get_IsInPrivateModeEnabled>(&get_private_mode)
        .set<&ICoreWebView2ControllerOptions::put_IsInPrivateModeEnabled>(&put_private_mode)
        .set<&ICoreWebView2ControllerOptions2::put_ScriptLocale>(&put_script_locale)
        .set<&ICoreWebView2ControllerOptions3::put_DefaultBackgroundColor>(&put_options_background);
    return table;
  }();
  return make_fake(
      vtable, "ControllerOptions",
      {__uuidof(ICoreWebView2ControllerOptions), __uuidof(ICoreWebView2ControllerOptions2),
       __uuidof(ICoreWebView2ControllerOptions3)});
}

// Builds the controller together with its child window and its webview. The controller owns both:
// its destroy function removes the window and releases the webview.
FakeController* make_controller(FakeEnvironment* environment, HWND parent) {
  static const VTable<FakeController> vtable = [] {
    VTable<FakeController> table(&ICoreWebView2Controller2::put_DefaultBackgroundColor);
    table.set<&ICoreWebView2Controller::put_IsVisible>(&put_visible)
        .set<&ICoreWebView2Controller::put_Bounds>(&put_bounds)
        .set<&ICoreWebView2Controller::MoveFocus>(&move_focus)
        .set<&ICoreWebView2Controller::add_GotFocus>(&add_got_focus)
        .set<&ICoreWebView2Controller::remove_GotFocus>(&remove_got_focus)
        .set<&ICoreWebView2Controller::add_LostFocus>(&add_lost_focus)
        .set<&ICoreWebView2Controller::remove_LostFocus>(&remove_lost_focus)
        .set<&ICoreWebView2Controller::get_ParentWindow>(&get_parent)
        .set<&ICoreWebView2Controller::NotifyParentWindowPositionChanged>(&notify_position)
        .set<&ICoreWebView2Controller::Close>(&close_controller)
        .set<&ICoreWebView2Controller::get_CoreWebView2>(&get_webview)
        .set<&ICoreWebView2Controller2::put_DefaultBackgroundColor>(&put_controller_background);
    return table;
  }();
  auto* controller =
      make_fake(vtable, "Controller",
                {__uuidof(ICoreWebView2Controller), __uuidof(ICoreWebView2Controller2)});
  // A custom destroy function is needed because child and webview are raw members that a plain
  // delete wouldn't clean up. They are released before delete, while self can still be read. After
  // Close the child is already null.
  controller->destroy = [](FakeObject* object) {
    auto* self = static_cast<FakeController*>(object);
    destroy_runtime_child_window(self->child);
    fake_release(self->webview);
    delete self;
  };
  controller->parent = parent;
  controller->child = make_runtime_child_window(parent);
  controller->webview = make_webview(environment);
  return controller;
}

}  // namespace quillmere::fake_webview2

using namespace quillmere::fake_webview2;

// The output is cleared before the step "version" is tested, so a host that sees the failure also
// sees a null version string. The error is returned directly, as this export has no handler.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR browserExecutableFolder,
                                                 LPWSTR* versionInfo) {
  log_line("GetAvailableCoreWebView2BrowserVersionString browserExecutableFolder=" +
           text(browserExecutableFolder));
  if (versionInfo == nullptr) return E_POINTER;
  *versionInfo = nullptr;
  if (should_fail("version")) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  *versionInfo = task_memory_copy(kVersion);
  return S_OK;
}

// Entry point that starts the chain: the handler receives an environment, which creates
// controllers, which carry the webview. The log includes the apartment because WebView2 must be
// created on an STA thread.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder,
    ICoreWebView2EnvironmentOptions* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler) {
  log_line("CreateCoreWebView2EnvironmentWithOptions browserExecutableFolder=" +
           text(browserExecutableFolder) + " userDataFolder=" + text(userDataFolder) +
           " apartment=" + apartment());
  if (environmentCreatedHandler == nullptr) return E_POINTER;
  // The options are read before the task is posted and aren't captured by it, so the host needs to
  // keep them alive only for the duration of this call.
  read_options(environmentOptions);
  ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> kept(
      environmentCreatedHandler);
  post_to_this_thread([kept] {
    // As with the controller, the export has already returned S_OK when this failure reaches the
    // handler, so a host has to check the HRESULT in the callback as well.
    if (should_fail("environment")) {
      log_line("EnvironmentCompleted hr=" + hex(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)));
      kept->Invoke(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr);
      return;
    }
    FakeEnvironment* environment = make_environment();
    log_line("EnvironmentCompleted hr=" + hex(S_OK));
    kept->Invoke(S_OK, as<ICoreWebView2Environment>(environment));
    // Gives up the creation reference after the callback. A handler that wants to keep the
    // environment must have added its own reference by now.
    fake_release(environment);
  });
  return S_OK;
}

// The exports must keep the loader's signatures exactly.
static_assert(std::is_same_v<decltype(&GetAvailableCoreWebView2BrowserVersionString),
                             GetAvailableCoreWebView2BrowserVersionStringFunction>);
// The comparison covers the return type, the parameters and the calling convention, so a change on
// either side stops the build instead of breaking a call through a function pointer.
static_assert(std::is_same_v<decltype(&CreateCoreWebView2EnvironmentWithOptions),
                             CreateCoreWebView2EnvironmentWithOptionsFunction>);
