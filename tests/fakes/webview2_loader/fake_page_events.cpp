// The arguments of the page events the stand-in raises: a posted web message, a new-window
// request, and the plain arguments of window.close().
#include <string>

#include "fakes/webview2_loader/fake_objects.h"

namespace quillmere::fake_webview2 {
namespace {

// The call is logged before the null check, so a call with a null pointer still leaves its line in
// the log. The string goes out as a task-memory copy, which by COM convention the caller frees
// with CoTaskMemFree.
HRESULT STDMETHODCALLTYPE message_source(FakeMessageArgs* self, LPWSTR* value) {
  log_line("MessageArgs.get_Source");
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->source);
  return S_OK;
}

// Hands out the literal that make_message_args prepared. Unlike message_string it doesn't look at
// is_text, so it also succeeds for a message that isn't plain text.
HRESULT STDMETHODCALLTYPE message_json(FakeMessageArgs* self, LPWSTR* value) {
  log_line("MessageArgs.get_WebMessageAsJson");
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->json);
  return S_OK;
}

// The output is cleared before is_text is tested, so a caller that gets E_INVALIDARG finds a null
// pointer and not its own old value.
HRESULT STDMETHODCALLTYPE message_string(FakeMessageArgs* self, LPWSTR* value) {
  log_line("MessageArgs.TryGetWebMessageAsString");
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (!self->is_text) return E_INVALIDARG;
  *value = task_memory_copy(self->text);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE new_window_uri(FakeNewWindowArgs* self, LPWSTR* value) {
  log_line("NewWindowArgs.get_Uri");
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->uri);
  return S_OK;
}

// With the failure step "handled" the call returns before the assignment, so self->handled keeps
// its earlier value. If that value is FALSE when the deferral completes, the log shows the new
// window as opened.
HRESULT STDMETHODCALLTYPE new_window_put_handled(FakeNewWindowArgs* self, BOOL value) {
  log_line("NewWindowArgs.put_Handled value=" + std::to_string(value));
  if (should_fail("handled")) return E_UNEXPECTED;
  self->handled = value;
  return S_OK;
}

// Links the host's deferral to the outcome of the request: the window counts as opened or
// suppressed when Complete runs, not when the handler returns.
HRESULT STDMETHODCALLTYPE new_window_deferral(FakeNewWindowArgs* self,
                                              ICoreWebView2Deferral** value) {
  log_line("NewWindowArgs.GetDeferral");
  if (value == nullptr) return E_POINTER;
  // Records that a deferral was taken. It is set after the null check, so a rejected call doesn't
  // mark the arguments as deferred.
  self->deferred = true;
  // The deferral keeps the arguments alive.
  const ComPtr<IUnknown> kept(as<IUnknown>(self));
  // The raw self in the closure is valid because the captured ComPtr holds a reference for as long
  // as the closure exists. Capturing self alone would leave it dangling once the other references
  // are released.
  FakeDeferral* deferral = make_plain_deferral("NewWindowDeferral", [self, kept] {
    // handled is read at completion, so put_Handled(TRUE) counts even when it comes after
    // GetDeferral, as long as it comes before Complete.
    if (self->handled == FALSE) log_line("Page.NewWindowOpened uri=" + text(utf8(self->uri)));
  });
  *value = as<ICoreWebView2Deferral>(deferral);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE new_window_handled(FakeNewWindowArgs* self, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->handled;
  return S_OK;
}

// Answers TRUE without looking at the arguments, so each new-window request appears to come from a
// user action.
HRESULT STDMETHODCALLTYPE new_window_user_initiated(FakeNewWindowArgs* /*self*/, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = TRUE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE navigation_uri(FakeNavigationArgs* self, LPWSTR* value) {
  log_line("NavigationArgs.get_Uri");
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->uri);
  return S_OK;
}

// One function serves both get_IsUserInitiated and get_IsRedirected, since the answer is the same
// for both and the signatures match.
HRESULT STDMETHODCALLTYPE navigation_flag(FakeNavigationArgs* /*self*/, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = FALSE;  // neither user-initiated nor redirected: the host navigated
  return S_OK;
}

HRESULT STDMETHODCALLTYPE navigation_cancel(FakeNavigationArgs* self, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->cancel;
  return S_OK;
}

// Stores the decision in the arguments, where get_Cancel and the code that raised the event can
// read it after the handler has returned.
HRESULT STDMETHODCALLTYPE navigation_put_cancel(FakeNavigationArgs* self, BOOL value) {
  log_line("NavigationArgs.put_Cancel value=" + std::to_string(value));
  self->cancel = value;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE navigation_get_id(FakeNavigationArgs* self, UINT64* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->navigation_id;
  return S_OK;
}

// The completed getters write no log line. They return what make_completed_args stored, and the
// status is not derived from success, so the caller of the factory must pass a pair that fits
// together.
HRESULT STDMETHODCALLTYPE completed_success(FakeCompletedArgs* self, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->success;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE completed_status(FakeCompletedArgs* self,
                                           COREWEBVIEW2_WEB_ERROR_STATUS* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->status;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE completed_id(FakeCompletedArgs* self, UINT64* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->navigation_id;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE process_failed_kind(FakeProcessFailedArgs* self,
                                              COREWEBVIEW2_PROCESS_FAILED_KIND* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->kind;
  return S_OK;
}

// A JSON string literal of a text (the form get_WebMessageAsJson gives a string message).
std::wstring json_string(std::wstring_view text_value) { return wide(text(utf8(text_value))); }

}  // namespace

// The table is a function-local static, built on the first call and shared by later ones, so
// creating arguments costs no new table. is_text isn't touched here, yet it alone decides whether
// TryGetWebMessageAsString succeeds.
FakeMessageArgs* make_message_args(std::wstring source, std::wstring message_text) {
  static const VTable<FakeMessageArgs> vtable = [] {
    VTable<FakeMessageArgs> table(
        &ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString);
    table.set<&ICoreWebView2WebMessageReceivedEventArgs::get_Source>(&message_source)
        .set<&ICoreWebView2WebMessageReceivedEventArgs::get_WebMessageAsJson>(&message_json)
        .set<&ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString>(&message_string);
    return table;
  }();
  auto* args =
      make_fake(vtable, "MessageArgs", {__uuidof(ICoreWebView2WebMessageReceivedEventArgs)});
  args->source = std::move(source);
  // This must come before the next line, which moves message_text away. In the other order the
  // JSON form would be built from a moved-from string.
  args->json = json_string(message_text);
  args->text = std::move(message_text);
  return args;
}

// get_WindowFeatures is passed to the table as the last method of the interface, but no function
// is set for it here. handled is left at its initial value for the host to change.
FakeNewWindowArgs* make_new_window_args(std::wstring uri) {
  static const VTable<FakeNewWindowArgs> vtable = [] {
    VTable<FakeNewWindowArgs> table(&ICoreWebView2NewWindowRequestedEventArgs::get_WindowFeatures);
    table.set<&ICoreWebView2NewWindowRequestedEventArgs::get_Uri>(&new_window_uri)
        .set<&ICoreWebView2NewWindowRequestedEventArgs::put_Handled>(&new_window_put_handled)
        .set<&ICoreWebView2NewWindowRequestedEventArgs::get_Handled>(&new_window_handled)
        .set<&ICoreWebView2NewWindowRequestedEventArgs::get_IsUserInitiated>(
            &new_window_user_initiated)
        .set<&ICoreWebView2NewWindowRequestedEventArgs::GetDeferral>(&new_window_deferral);
    return table;
  }();
  auto* args =
      make_fake(vtable, "NewWindowArgs", {__uuidof(ICoreWebView2NewWindowRequestedEventArgs)});
  args->uri = std::move(uri);
  return args;
}

// The navigation id is supplied by the caller. Passing the same id to make_completed_args is what
// lets a host pair the start of a navigation with its end.
FakeNavigationArgs* make_navigation_args(std::wstring uri, UINT64 navigation_id) {
  static const VTable<FakeNavigationArgs> vtable = [] {
    VTable<FakeNavigationArgs> table(&ICoreWebView2NavigationStartingEventArgs::get_NavigationId);
    table.set<&ICoreWebView2NavigationStartingEventArgs::get_Uri>(&navigation_uri)
        .set<&ICoreWebView2NavigationStartingEventArgs::get_IsUserInitiated>(&navigation_flag)
        .set<&ICoreWebView2NavigationStartingEventArgs::get_IsRedirected>(&navigation_flag)
        .set<&ICoreWebView2NavigationStartingEventArgs::get_Cancel>(&navigation_cancel)
        .set<&ICoreWebView2NavigationStartingEventArgs::put_Cancel>(&navigation_put_cancel)
        .set<&ICoreWebView2NavigationStartingEventArgs::get_NavigationId>(&navigation_get_id);
    return table;
  }();
  auto* args =
      make_fake(vtable, "NavigationArgs", {__uuidof(ICoreWebView2NavigationStartingEventArgs)});
  args->uri = std::move(uri);
  args->navigation_id = navigation_id;
  return args;
}

// Takes success and status separately and stores both unchanged, so a failed navigation needs
// FALSE together with the error status to report.
FakeCompletedArgs* make_completed_args(BOOL success, COREWEBVIEW2_WEB_ERROR_STATUS status,
                                       UINT64 navigation_id) {
  static const VTable<FakeCompletedArgs> vtable = [] {
    VTable<FakeCompletedArgs> table(&ICoreWebView2NavigationCompletedEventArgs::get_NavigationId);
    table.set<&ICoreWebView2NavigationCompletedEventArgs::get_IsSuccess>(&completed_success)
        .set<&ICoreWebView2NavigationCompletedEventArgs::get_WebErrorStatus>(&completed_status)
        .set<&ICoreWebView2NavigationCompletedEventArgs::get_NavigationId>(&completed_id);
    return table;
  }();
  auto* args =
      make_fake(vtable, "CompletedArgs", {__uuidof(ICoreWebView2NavigationCompletedEventArgs)});
  args->success = success;
  args->status = status;
  args->navigation_id = navigation_id;
  return args;
}

// Only the kind is carried. Its getter is also the last method of the interface, so it appears
// both as the table's argument and as the one function set.
FakeProcessFailedArgs* make_process_failed_args(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  static const VTable<FakeProcessFailedArgs> vtable = [] {
    VTable<FakeProcessFailedArgs> table(
        &ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind);
    table.set<&ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind>(&process_failed_kind);
    return table;
  }();
  auto* args =
      make_fake(vtable, "ProcessFailedArgs", {__uuidof(ICoreWebView2ProcessFailedEventArgs)});
  args->kind = kind;
  return args;
}

// The table ends at IUnknown::Release and the interface list is empty, because these arguments
// carry no data. Focus events pass them on as a bare IUnknown, as move_focus does.
FakePlainArgs* make_plain_args() {
  static const VTable<FakePlainArgs> vtable(&IUnknown::Release);
  return make_fake(vtable, "PlainArgs", {});
}

}  // namespace quillmere::fake_webview2
