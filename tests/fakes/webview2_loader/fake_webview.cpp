// The stand-in's web view (ICoreWebView2 to ICoreWebView2_22), its settings and its profile.
#include <algorithm>
#include <string>

#include "base/process_environment.h"
#include "fakes/webview2_loader/fake_objects.h"
#include "fakes/webview2_loader/thread_queue.h"

namespace quillmere::fake_webview2 {
namespace {

// Long enough that a navigation queued right after add_script, which is posted without a delay,
// normally runs first. A host that does not wait for the completion handler therefore gets its
// document before the script's index is in applied_scripts.
constexpr unsigned kScriptRegistrationMilliseconds = 30;
// Counted from the NavigateToString call, not from the end of its navigation, because
// navigate_to_string starts this timer as soon as the navigation has been queued.
constexpr unsigned kButtonClickMilliseconds = 1000;

// A fixed text usable as a template argument, for the many logging setters.
template <std::size_t Size>
struct Label {
  // Size is deduced from the literal and includes its terminating null, so text can be used as an
  // ordinary C string. The member has to stay public, since a class type is usable as a template
  // argument only if its members are.
  char text[Size];
  // Left implicit so that a bare literal converts in a template argument list, as in
  // log_bool<"Settings.put_IsScriptEnabled", S>.
  constexpr Label(const char (&source)[Size]) { std::copy_n(source, Size, text); }
};

// Each Name gives a separate function with the object as explicit first parameter, so its address
// fits a vtable slot and it knows its own name without any lookup. Setting put_IsScriptEnabled to
// TRUE logs "Settings.put_IsScriptEnabled value=1". The value goes only to the log; nothing is
// stored on the object.
template <Label Name, typename Self>
HRESULT STDMETHODCALLTYPE log_bool(Self* /*self*/, BOOL value) {
  log_line(std::string(Name.text) + " value=" + std::to_string(value));
  return S_OK;
}

// The text counterpart of log_bool, used for the user agent. The string is not kept after the
// call.
template <Label Name, typename Self>
HRESULT STDMETHODCALLTYPE log_text(Self* /*self*/, LPCWSTR value) {
  log_line(std::string(Name.text) + " value=" + text(value));
  return S_OK;
}

// Registers an event handler on the list the member points to, logging the call.
template <Label Name, auto List, typename Handler>
HRESULT STDMETHODCALLTYPE add_handler(FakeWebView* self, Handler* handler,
                                      EventRegistrationToken* token) {
  // Logged before the list is touched, so the attempt shows in the log whatever result add
  // returns.
  log_line(Name.text);
  return (self->*List).add(handler, token);
}

// Must name the same list as the add_handler it is paired with, because a token is looked up only
// in the list given here. The token itself is not logged.
template <Label Name, auto List>
HRESULT STDMETHODCALLTYPE remove_handler(FakeWebView* self, EventRegistrationToken token) {
  log_line(Name.text);
  return (self->*List).remove(token);
}

// Hands out the one settings object made in make_webview, so repeated calls reach the same object.
// The web view keeps its own reference until destroy_webview.
HRESULT STDMETHODCALLTYPE get_settings(FakeWebView* self, ICoreWebView2Settings** value) {
  log_line("WebView.get_Settings");
  return hand_out(self->settings, value);
}

HRESULT STDMETHODCALLTYPE get_profile(FakeWebView* self, ICoreWebView2Profile** value) {
  log_line("WebView.get_Profile");
  return hand_out(self->profile, value);
}

HRESULT STDMETHODCALLTYPE get_environment(FakeWebView* self, ICoreWebView2Environment** value) {
  log_line("WebView.get_Environment");
  return hand_out(self->environment, value);
}

// Declared ahead of its definition because the click task below starts a navigation.
void run_navigation(FakeWebView* self, std::wstring address, bool document);

// With QUILLMERE_FAKE_WEBVIEW2_CLICK=button, a user clicks the one button of a document of the
// host's own text a moment after it is shown: its script navigates the document to the button's
// data-address, as location.assign does (a navigation the page starts, not the host).
void click_button_later(FakeWebView* self, std::wstring_view html) {
  // Read again for each document, so the variable can change between two NavigateToString calls.
  // Any value other than exactly "button" means no click.
  if (get_environment_variable("QUILLMERE_FAKE_WEBVIEW2_CLICK") != "button") return;
  constexpr std::wstring_view kAttribute = L"data-address=\"";
  // A plain text search, not HTML parsing: only the first data-address counts, and it must be
  // written with double quotes and no spaces around the equals sign. A document without one gets
  // no click.
  const std::size_t start = html.find(kAttribute);
  if (start == std::wstring_view::npos) return;
  const std::size_t begin = start + kAttribute.size();
  const std::size_t end = html.find(L'"', begin);
  if (end == std::wstring_view::npos) return;
  // Copied out of the view, because html points into the caller's string, which need not exist any
  // more when the delayed task runs.
  std::wstring address(html.substr(begin, end - begin));
  // The page escapes the text it shows; an address that would need more than &amp; is not used.
  for (std::size_t at = address.find(L"&amp;"); at != std::wstring::npos;
       at = address.find(L"&amp;", at + 1)) {
    // Five characters become one and the search resumes just after the new ampersand, so text is
    // unescaped once only: "a?x=1&amp;y=2" becomes "a?x=1&y=2", while "&amp;amp;" becomes "&amp;"
    // and is left so.
    address.replace(at, 5, L"&");
  }
  // Keeps the web view alive until the delayed task has run, as the host may release it in the
  // meantime. The task gives this reference back as its last step.
  fake_add_ref(self);
  post_to_this_thread_after(kButtonClickMilliseconds, [self, address] {
    log_line("Page.ButtonClicked address=" + text(utf8(address)));
    // Passing false makes this an ordinary address navigation: handlers can cancel it,
    // navigation_failure can fail it, and on success it becomes the source and may start the
    // scripted page.
    run_navigation(self, address, false);
    fake_release(self);
  });
}

// The last step of every navigation, on the cancelled, failed and successful paths alike. It runs
// handlers synchronously, so the caller must hold a reference to the web view throughout.
void raise_navigation_completed(FakeWebView* self, UINT64 navigation, BOOL success,
                                COREWEBVIEW2_WEB_ERROR_STATUS status) {
  log_line("Page.NavigationCompleted navigationId=" + std::to_string(navigation) +
           " isSuccess=" + std::to_string(success) + " webErrorStatus=" + std::to_string(status));
  FakeCompletedArgs* args = make_completed_args(success, status, navigation);
  // Walks a snapshot rather than the list itself, since a handler may add or remove registrations
  // while it runs. All handlers share one args object, and this function's reference to it is
  // released after the loop.
  for (const auto& handler : self->navigation_completed.snapshot()) {
    handler->Invoke(as<ICoreWebView2>(self), as<ICoreWebView2NavigationCompletedEventArgs>(args));
  }
  fake_release(args);
}

// One main-document navigation, later: NavigationStarting, then (unless cancelled) the page or
// the failure asked for, then NavigationCompleted. `document`: a document of the host's own
// text, which starts no scripted page.
void run_navigation(FakeWebView* self, std::wstring address, bool document) {
  // One counter for all web views in the process, starting at 1. The id is taken when the
  // navigation is requested, not when its task runs, so ids follow the order of the calls. The
  // increment is not atomic, so requests must not come from several threads at once.
  static UINT64 next_navigation_id = 1;
  const UINT64 navigation = next_navigation_id++;
  fake_add_ref(self);
  // Posted rather than run here so that Navigate returns to the host before any of its handlers is
  // invoked. The address is captured by value because the caller's string may be gone by then.
  post_to_this_thread([self, address, navigation, document] {
    log_line("Page.NavigationStarting uri=" + text(utf8(address)) +
             " navigationId=" + std::to_string(navigation));
    FakeNavigationArgs* args = make_navigation_args(address, navigation);
    // Every handler in the snapshot is invoked, even after one has set cancel; the decision is
    // read only once they have all run.
    for (const auto& handler : self->navigation_starting.snapshot()) {
      handler->Invoke(as<ICoreWebView2>(self), as<ICoreWebView2NavigationStartingEventArgs>(args));
    }
    // Must be read before the release below, which may destroy the args object.
    const bool cancelled = args->cancel != FALSE;
    fake_release(args);
    if (cancelled) {
      log_line("Page.NavigationCancelled navigationId=" + std::to_string(navigation));
      // A cancelled navigation still completes, with isSuccess 0 and the same navigation id, so a
      // host waiting for the completion is not left hanging. The source and page_started stay as
      // they were.
      raise_navigation_completed(self, navigation, FALSE,
                                 COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
    } else if (const auto failure = document ? std::nullopt : navigation_failure(address)) {
      // Reached only for address navigations, as a document of the host's own text is given no
      // failure above. The source keeps the last address that loaded, so a later Reload goes there
      // and not to the failed one.
      raise_navigation_completed(self, navigation, FALSE, *failure);
    } else {
      // Recorded before the completion is raised, so a handler that calls Reload from
      // NavigationCompleted gets the address just loaded. Host documents leave it alone.
      if (!document) self->source = address;
      // While the flag is set, later navigations and reloads do not start the scripted page or
      // schedule process failures again. Showing a host document first does not use up that single
      // start.
      if (!document && !self->page_started) {
        self->page_started = true;
        start_scripted_page(self, address);
        schedule_process_failures(self);
      }
      // On success there is no error to report, so the status is the enumeration's zero value;
      // handlers have to look at isSuccess first.
      raise_navigation_completed(self, navigation, TRUE, COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN);
    }
    // Balances the reference taken before posting. It has to come last, since it may destroy the
    // web view, and all three branches above lead here.
    fake_release(self);
  });
}

// S_OK means only that the navigation was queued. Cancellation and load failures reach the host
// later, through NavigationCompleted.
HRESULT STDMETHODCALLTYPE navigate(FakeWebView* self, LPCWSTR uri) {
  log_line("WebView.Navigate uri=" + text(uri));
  // Must come before the call below, which builds a std::wstring from the pointer; doing that with
  // null is undefined behaviour. The refused call is still logged.
  if (uri == nullptr) return E_INVALIDARG;
  run_navigation(self, uri, false);
  return S_OK;
}

// The runtime shows such a document at about:blank.
HRESULT STDMETHODCALLTYPE navigate_to_string(FakeWebView* self, LPCWSTR html) {
  log_line("WebView.NavigateToString htmlContent=" + text(html));
  if (html == nullptr) return E_INVALIDARG;
  // Passing true skips navigation_failure, the source update and the scripted page, but
  // NavigationStarting is still raised and a handler can still cancel.
  run_navigation(self, L"about:blank", true);
  click_button_later(self, html);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE reload(FakeWebView* self) {
  log_line("WebView.Reload");
  // Before the first successful address navigation the source is empty; Reload then still returns
  // S_OK but raises no events. Otherwise it is a full new navigation with its own id.
  if (!self->source.empty()) run_navigation(self, self->source, false);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE
add_script(FakeWebView* self, LPCWSTR script,
           ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) {
  // The position the script will take in scripts, read before it is added. A null script is logged
  // with this index but takes no position, so the next accepted script is logged with the same
  // one.
  const std::size_t index = self->scripts.size();
  log_line("WebView.AddScriptToExecuteOnDocumentCreated index=" + std::to_string(index) +
           " javaScript=" + text(script));
  if (script == nullptr) return E_INVALIDARG;
  // Every accepted script stays here, even if its registration fails later, so indices remain
  // valid. Only the indices in applied_scripts mark completed registrations.
  self->scripts.emplace_back(script);
  // As the runtime does, the script reaches documents only once its registration has
  // completed, and that takes a while: a document made before then runs without it.
  ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> kept(handler);
  fake_add_ref(self);
  post_to_this_thread_after(kScriptRegistrationMilliseconds, [self, kept, index] {
    // Evaluated when the registration completes. The AddScript call itself has already returned
    // S_OK, so the host learns of this failure only through its handler.
    const HRESULT result = should_fail("script") ? E_UNEXPECTED : S_OK;
    log_line("ScriptCompleted index=" + std::to_string(index) + " hr=" + hex(result));
    // Done before the handler is invoked, so a navigation the host starts from its completion
    // handler already finds the script registered.
    if (SUCCEEDED(result)) self->applied_scripts.push_back(index);
    if (kept != nullptr) {
      // The third script, index 2, gets the id "script-2". On failure the handler receives a null
      // id instead. The string is a local that lives only until Invoke returns, so a handler must
      // copy what it wants to keep.
      const std::wstring id = L"script-" + std::to_wstring(index);
      kept->Invoke(result, SUCCEEDED(result) ? id.c_str() : nullptr);
    }
    fake_release(self);
  });
  return S_OK;
}

// The script is logged but not run: a handler is told S_OK with the JSON text "null" whatever the
// script says. The web view needs no extra reference here because the task does not touch it.
HRESULT STDMETHODCALLTYPE execute_script(FakeWebView* /*self*/, LPCWSTR script,
                                         ICoreWebView2ExecuteScriptCompletedHandler* handler) {
  log_line("WebView.ExecuteScript javaScript=" + text(script));
  if (handler != nullptr) {
    ComPtr<ICoreWebView2ExecuteScriptCompletedHandler> kept(handler);
    // Posted so that the handler does not run inside the host's own call; kept holds the handler
    // until then.
    post_to_this_thread([kept] { kept->Invoke(S_OK, L"null"); });
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE
execute_script_with_result(FakeWebView* /*self*/, LPCWSTR script,
                           ICoreWebView2ExecuteScriptWithResultCompletedHandler* handler) {
  log_line("WebView.ExecuteScriptWithResult javaScript=" + text(script));
  if (handler != nullptr) {
    ComPtr<ICoreWebView2ExecuteScriptWithResultCompletedHandler> kept(handler);
    post_to_this_thread([kept] {
      // Created only when the task runs and released right after the handler returns, so a handler
      // that wants the result for longer must take its own reference.
      FakeScriptResult* result = make_script_result(L"null");
      kept->Invoke(S_OK, as<ICoreWebView2ExecuteScriptResult>(result));
      fake_release(result);
    });
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE add_filter(FakeWebView* self, LPCWSTR uri,
                                     COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  log_line("WebView.AddWebResourceRequestedFilter uri=" + text(uri) +
           " resourceContext=" + std::to_string(context));
  if (uri == nullptr) return E_INVALIDARG;
  // Stored in the same list as filters added with explicit source kinds; this older call stands
  // for document requests only. Filters are appended as they come, without looking for duplicates.
  self->filters.push_back({uri, context, COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT});
  return S_OK;
}

// The kinds are bit flags that can be combined, which is why they are logged in hexadecimal while
// the context, a single choice, is logged as a decimal number.
HRESULT STDMETHODCALLTYPE
add_filter_with_kinds(FakeWebView* self, LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
                      COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) {
  log_line("WebView.AddWebResourceRequestedFilterWithRequestSourceKinds uri=" + text(uri) +
           " resourceContext=" + std::to_string(context) + " requestSourceKinds=" + hex(kinds));
  if (uri == nullptr) return E_INVALIDARG;
  self->filters.push_back({uri, context, kinds});
  return S_OK;
}

// Nothing is passed on to a page from here; the log line is the call's only effect. The same holds
// for post_string.
HRESULT STDMETHODCALLTYPE post_json(FakeWebView* /*self*/, LPCWSTR json) {
  log_line("WebView.PostWebMessageAsJson webMessageAsJson=" + text(json));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE post_string(FakeWebView* /*self*/, LPCWSTR message) {
  log_line("WebView.PostWebMessageAsString webMessageAsString=" + text(message));
  return S_OK;
}

// The enumeration value is logged as a number and not stored in the profile.
HRESULT STDMETHODCALLTYPE put_color_scheme(FakeProfile* /*self*/,
                                           COREWEBVIEW2_PREFERRED_COLOR_SCHEME value) {
  log_line("Profile.put_PreferredColorScheme value=" + std::to_string(value));
  return S_OK;
}

// Script results

HRESULT STDMETHODCALLTYPE result_succeeded(FakeScriptResult* /*self*/, BOOL* value) {
  // The returned HRESULT is about this call, while the value is about the script. It is TRUE for
  // every result, in line with execute_script_with_result, which reports each script as having
  // run.
  if (value == nullptr) return E_POINTER;
  *value = TRUE;
  return S_OK;
}

// Each call makes a new copy in COM task memory, which the caller owns and has to free with
// CoTaskMemFree.
HRESULT STDMETHODCALLTYPE result_json(FakeScriptResult* self, LPWSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->json);
  return S_OK;
}

// The results made here hold the JSON value null, which is not a string. The call therefore
// succeeds while is_string is FALSE and the text is null, so callers must check the flag before
// using the text.
HRESULT STDMETHODCALLTYPE result_string(FakeScriptResult* /*self*/, LPWSTR* value,
                                        BOOL* is_string) {
  if (value == nullptr || is_string == nullptr) return E_POINTER;
  *value = nullptr;
  *is_string = FALSE;
  return S_OK;
}

// S_OK with a null exception agrees with result_succeeded: no script has thrown. Callers must test
// the pointer before using it.
HRESULT STDMETHODCALLTYPE result_exception(FakeScriptResult* /*self*/,
                                           ICoreWebView2ScriptException** value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  return S_OK;
}

FakeSettings* make_settings() {
  using S = FakeSettings;
  // Built once, on the first call, and shared by every settings object. Being static, it stays
  // valid for as long as objects may refer to it.
  static const VTable<S> vtable = [] {
    // Names the last method of the newest settings interface offered below. The settings
    // interfaces extend one another in a single line, so one table covers them all. When adding a
    // newer interface, move this to that interface's last method as well.
    VTable<S> table(&ICoreWebView2Settings9::put_IsNonClientRegionSupportEnabled);
    table
        .set<&ICoreWebView2Settings::put_IsScriptEnabled>(
            &log_bool<"Settings.put_IsScriptEnabled", S>)
        .set<&ICoreWebView2Settings::put_IsWebMessageEnabled>(
            &log_bool<"Settings.put_IsWebMessageEnabled", S>)
        .set<&ICoreWebView2Settings::put_AreDefaultScriptDialogsEnabled>(
            &log_bool<"Settings.put_AreDefaultScriptDialogsEnabled", S>)
        .set<&ICoreWebView2Settings::put_IsStatusBarEnabled>(
            &log_bool<"Settings.put_IsStatusBarEnabled", S>)
        .set<&ICoreWebView2Settings::put_AreDevToolsEnabled>(
            &log_bool<"Settings.put_AreDevToolsEnabled", S>)
        .set<&ICoreWebView2Settings::put_AreDefaultContextMenusEnabled>(
            &log_bool<"Settings.put_AreDefaultContextMenusEnabled", S>)
        .set<&ICoreWebView2Settings::put_AreHostObjectsAllowed>(
            &log_bool<"Settings.put_AreHostObjectsAllowed", S>)
        .set<&ICoreWebView2Settings::put_IsZoomControlEnabled>(
            &log_bool<"Settings.put_IsZoomControlEnabled", S>)
        .set<&ICoreWebView2Settings::put_IsBuiltInErrorPageEnabled>(
            &log_bool<"Settings.put_IsBuiltInErrorPageEnabled", S>)
        .set<&ICoreWebView2Settings2::put_UserAgent>(&log_text<"Settings.put_UserAgent", S>)
        .set<&ICoreWebView2Settings3::put_AreBrowserAcceleratorKeysEnabled>(
            &log_bool<"Settings.put_AreBrowserAcceleratorKeysEnabled", S>)
        .set<&ICoreWebView2Settings4::put_IsPasswordAutosaveEnabled>(
            &log_bool<"Settings.put_IsPasswordAutosaveEnabled", S>)
        .set<&ICoreWebView2Settings4::put_IsGeneralAutofillEnabled>(
            &log_bool<"Settings.put_IsGeneralAutofillEnabled", S>)
        .set<&ICoreWebView2Settings5::put_IsPinchZoomEnabled>(
            &log_bool<"Settings.put_IsPinchZoomEnabled", S>)
        .set<&ICoreWebView2Settings6::put_IsSwipeNavigationEnabled>(
            &log_bool<"Settings.put_IsSwipeNavigationEnabled", S>)
        .set<&ICoreWebView2Settings8::put_IsReputationCheckingRequired>(
            &log_bool<"Settings.put_IsReputationCheckingRequired", S>)
        .set<&ICoreWebView2Settings9::put_IsNonClientRegionSupportEnabled>(
            &log_bool<"Settings.put_IsNonClientRegionSupportEnabled", S>);
    return table;
  }();
  // Keep this list in step with the table: an interface listed here without its slots in the table
  // would let callers reach past the table's end.
  return make_fake(vtable, "Settings",
                   {__uuidof(ICoreWebView2Settings), __uuidof(ICoreWebView2Settings2),
                    __uuidof(ICoreWebView2Settings3), __uuidof(ICoreWebView2Settings4),
                    __uuidof(ICoreWebView2Settings5), __uuidof(ICoreWebView2Settings6),
                    __uuidof(ICoreWebView2Settings7), __uuidof(ICoreWebView2Settings8),
                    __uuidof(ICoreWebView2Settings9)});
}

FakeProfile* make_profile() {
  static const VTable<FakeProfile> vtable = [] {
    // The colour scheme setter is the last method of ICoreWebView2Profile, so the table spans the
    // whole interface although only this one slot is filled in here.
    VTable<FakeProfile> table(&ICoreWebView2Profile::put_PreferredColorScheme);
    table.set<&ICoreWebView2Profile::put_PreferredColorScheme>(&put_color_scheme);
    return table;
  }();
  return make_fake(vtable, "Profile", {__uuidof(ICoreWebView2Profile)});
}

// Gives back the three references the web view has held since make_webview. It may be installed
// only on a FakeWebView, because the cast is unchecked; deleting through that type destroys the
// handler lists, scripts and filters too.
void destroy_webview(FakeObject* object) {
  auto* webview = static_cast<FakeWebView*>(object);
  fake_release(webview->settings);
  fake_release(webview->profile);
  fake_release(webview->environment);
  delete webview;
}

}  // namespace

FakeWebView* make_webview(FakeEnvironment* environment) {
  using W = FakeWebView;
  static const VTable<W> vtable = [] {
    // The last method of ICoreWebView2_22, the newest interface in the list below. Each version
    // extends the one before, so a single table serves all 22.
    VTable<W> table(&ICoreWebView2_22::RemoveWebResourceRequestedFilterWithRequestSourceKinds);
    table.set<&ICoreWebView2::get_Settings>(&get_settings)
        .set<&ICoreWebView2::Navigate>(&navigate)
        .set<&ICoreWebView2::NavigateToString>(&navigate_to_string)
        .set<&ICoreWebView2::Reload>(&reload)
        .set<&ICoreWebView2::add_ProcessFailed>(
            &add_handler<"WebView.add_ProcessFailed", &W::process_failed,
                         ICoreWebView2ProcessFailedEventHandler>)
        .set<&ICoreWebView2::remove_ProcessFailed>(
            &remove_handler<"WebView.remove_ProcessFailed", &W::process_failed>)
        .set<&ICoreWebView2::add_NavigationStarting>(
            &add_handler<"WebView.add_NavigationStarting", &W::navigation_starting,
                         ICoreWebView2NavigationStartingEventHandler>)
        .set<&ICoreWebView2::remove_NavigationStarting>(
            &remove_handler<"WebView.remove_NavigationStarting", &W::navigation_starting>)
        .set<&ICoreWebView2::add_ContentLoading>(
            &add_handler<"WebView.add_ContentLoading", &W::content_loading,
                         ICoreWebView2ContentLoadingEventHandler>)
        .set<&ICoreWebView2::remove_ContentLoading>(
            &remove_handler<"WebView.remove_ContentLoading", &W::content_loading>)
        .set<&ICoreWebView2::add_NavigationCompleted>(
            &add_handler<"WebView.add_NavigationCompleted", &W::navigation_completed,
                         ICoreWebView2NavigationCompletedEventHandler>)
        .set<&ICoreWebView2::remove_NavigationCompleted>(
            &remove_handler<"WebView.remove_NavigationCompleted", &W::navigation_completed>)
        .set<&ICoreWebView2::AddScriptToExecuteOnDocumentCreated>(&add_script)
        .set<&ICoreWebView2::ExecuteScript>(&execute_script)
        .set<&ICoreWebView2::PostWebMessageAsJson>(&post_json)
        .set<&ICoreWebView2::PostWebMessageAsString>(&post_string)
        .set<&ICoreWebView2::add_WebMessageReceived>(
            &add_handler<"WebView.add_WebMessageReceived", &W::web_message_received,
                         ICoreWebView2WebMessageReceivedEventHandler>)
        .set<&ICoreWebView2::remove_WebMessageReceived>(
            &remove_handler<"WebView.remove_WebMessageReceived", &W::web_message_received>)
        .set<&ICoreWebView2::add_NewWindowRequested>(
            &add_handler<"WebView.add_NewWindowRequested", &W::new_window_requested,
                         ICoreWebView2NewWindowRequestedEventHandler>)
        .set<&ICoreWebView2::remove_NewWindowRequested>(
            &remove_handler<"WebView.remove_NewWindowRequested", &W::new_window_requested>)
        .set<&ICoreWebView2::add_WebResourceRequested>(
            &add_handler<"WebView.add_WebResourceRequested", &W::web_resource_requested,
                         ICoreWebView2WebResourceRequestedEventHandler>)
        .set<&ICoreWebView2::remove_WebResourceRequested>(
            &remove_handler<"WebView.remove_WebResourceRequested", &W::web_resource_requested>)
        .set<&ICoreWebView2::AddWebResourceRequestedFilter>(&add_filter)
        .set<&ICoreWebView2::add_WindowCloseRequested>(
            &add_handler<"WebView.add_WindowCloseRequested", &W::window_close_requested,
                         ICoreWebView2WindowCloseRequestedEventHandler>)
        .set<&ICoreWebView2::remove_WindowCloseRequested>(
            &remove_handler<"WebView.remove_WindowCloseRequested", &W::window_close_requested>)
        .set<&ICoreWebView2_2::get_Environment>(&get_environment)
        .set<&ICoreWebView2_13::get_Profile>(&get_profile)
        .set<&ICoreWebView2_21::ExecuteScriptWithResult>(&execute_script_with_result)
        .set<&ICoreWebView2_22::AddWebResourceRequestedFilterWithRequestSourceKinds>(
            &add_filter_with_kinds);
    return table;
  }();
  std::vector<IID> interfaces{
      __uuidof(ICoreWebView2),    __uuidof(ICoreWebView2_2),  __uuidof(ICoreWebView2_3),
      __uuidof(ICoreWebView2_4),  __uuidof(ICoreWebView2_5),  __uuidof(ICoreWebView2_6),
      __uuidof(ICoreWebView2_7),  __uuidof(ICoreWebView2_8),  __uuidof(ICoreWebView2_9),
      __uuidof(ICoreWebView2_10), __uuidof(ICoreWebView2_11), __uuidof(ICoreWebView2_12),
      __uuidof(ICoreWebView2_13), __uuidof(ICoreWebView2_14), __uuidof(ICoreWebView2_15),
      __uuidof(ICoreWebView2_16), __uuidof(ICoreWebView2_17), __uuidof(ICoreWebView2_18),
      __uuidof(ICoreWebView2_19), __uuidof(ICoreWebView2_20), __uuidof(ICoreWebView2_21),
      __uuidof(ICoreWebView2_22)};
  auto* webview = make_fake(vtable, "WebView", std::move(interfaces));
  // Set before the object leaves this function, so that its final release gives back the
  // environment, settings and profile as well.
  webview->destroy = &destroy_webview;
  // The web view takes a reference of its own to the environment, so get_environment still works
  // after the host has released its one. The settings and profile need no such call: the reference
  // they are created with belongs to the web view.
  fake_add_ref(environment);
  webview->environment = environment;
  webview->settings = make_settings();
  webview->profile = make_profile();
  return webview;
}

// Returns an object whose one reference belongs to the caller, who must release it as
// execute_script_with_result does. The text must already be JSON, as result_json returns it
// unchanged.
FakeScriptResult* make_script_result(std::wstring json) {
  static const VTable<FakeScriptResult> vtable = [] {
    // get_Exception is the interface's last method, and all four methods of the interface are
    // filled in below.
    VTable<FakeScriptResult> table(&ICoreWebView2ExecuteScriptResult::get_Exception);
    table.set<&ICoreWebView2ExecuteScriptResult::get_Succeeded>(&result_succeeded)
        .set<&ICoreWebView2ExecuteScriptResult::get_ResultAsJson>(&result_json)
        .set<&ICoreWebView2ExecuteScriptResult::TryGetResultAsString>(&result_string)
        .set<&ICoreWebView2ExecuteScriptResult::get_Exception>(&result_exception);
    return table;
  }();
  auto* result = make_fake(vtable, "ScriptResult", {__uuidof(ICoreWebView2ExecuteScriptResult)});
  result->json = std::move(json);
  return result;
}

}  // namespace quillmere::fake_webview2
