// The objects of the stand-in runtime and how they are made. See fake_object.h for how their
// vtables are built and fake_log.h for the log they write.
#pragma once

#include <wrl/client.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/webview2_loader/fake_object.h"

namespace quillmere::fake_webview2 {

using Microsoft::WRL::ComPtr;
using HeaderList = std::vector<std::pair<std::wstring, std::wstring>>;

// Event handlers registered by the host, by token.
template <typename Handler>
struct HandlerList {
  std::map<INT64, ComPtr<Handler>> handlers;

  HRESULT add(Handler* handler, EventRegistrationToken* token) {
    static INT64 next_token = 1;
    if (handler == nullptr || token == nullptr) return E_POINTER;
    token->value = next_token++;
    handlers.emplace(token->value, handler);
    return S_OK;
  }
  HRESULT remove(EventRegistrationToken token) {
    handlers.erase(token.value);
    return S_OK;
  }
  // Copies first: a handler may remove itself while it runs.
  std::vector<ComPtr<Handler>> snapshot() const {
    std::vector<ComPtr<Handler>> copy;
    for (const auto& entry : handlers) copy.push_back(entry.second);
    return copy;
  }
};

struct WebResourceFilter {
  std::wstring uri;
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL;
  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS source_kinds =
      COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL;
};

// A request the scripted page makes.
struct PageRequest {
  int id = 0;
  std::wstring method;
  std::wstring uri;
  HeaderList headers;
  std::string body;
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH;
};

struct FakeEnvironment : FakeObject {
  bool response_failed = false;  // the failing first response has been refused
};
struct FakeSettings : FakeObject {};
struct FakeProfile : FakeObject {};
struct FakeWebView;

struct FakeControllerOptions : FakeObject {
  BOOL private_mode = FALSE;
  std::wstring profile_name;
  std::wstring script_locale;
  COREWEBVIEW2_COLOR background{255, 255, 255, 255};
};

struct FakeController : FakeObject {
  FakeWebView* webview = nullptr;  // one reference
  HWND parent = nullptr;
  HWND child = nullptr;  // the runtime's window inside the parent
  HandlerList<ICoreWebView2FocusChangedEventHandler> got_focus;
  HandlerList<ICoreWebView2FocusChangedEventHandler> lost_focus;
  bool closed = false;
};

struct FakeWebView : FakeObject {
  FakeEnvironment* environment = nullptr;  // one reference each
  FakeSettings* settings = nullptr;
  FakeProfile* profile = nullptr;
  HandlerList<ICoreWebView2WindowCloseRequestedEventHandler> window_close_requested;
  HandlerList<ICoreWebView2NewWindowRequestedEventHandler> new_window_requested;
  HandlerList<ICoreWebView2NavigationStartingEventHandler> navigation_starting;
  HandlerList<ICoreWebView2ContentLoadingEventHandler> content_loading;
  HandlerList<ICoreWebView2NavigationCompletedEventHandler> navigation_completed;
  HandlerList<ICoreWebView2WebMessageReceivedEventHandler> web_message_received;
  HandlerList<ICoreWebView2WebResourceRequestedEventHandler> web_resource_requested;
  HandlerList<ICoreWebView2ProcessFailedEventHandler> process_failed;
  std::wstring source;  // the address of the last navigation, which Reload loads again
  std::vector<std::wstring> scripts;         // as registered
  std::vector<std::size_t> applied_scripts;  // indexes whose completion was delivered, in order
  std::vector<WebResourceFilter> filters;
  bool page_started = false;
};

// The web resource event's objects.
struct FakeResourceExchange {
  PageRequest request;
  ComPtr<ICoreWebView2WebResourceResponse> response;
  bool deferred = false;
  bool finished = false;
  std::function<void()> on_finished;
};

struct FakeRequest : FakeObject {
  std::shared_ptr<FakeResourceExchange> exchange;
};
struct FakeHeaders : FakeObject {  // request headers (read only) and response headers
  int request_id = 0;
  const char* kind = "";
  HeaderList headers;
};
struct FakeHeaderIterator : FakeObject {
  HeaderList headers;
  std::size_t position = 0;
};
struct FakeResponse : FakeObject {
  ComPtr<IStream> content;
  int status = 0;
  std::wstring reason;
  FakeHeaders* headers = nullptr;  // one reference
};
struct FakeDeferral : FakeObject {
  std::shared_ptr<FakeResourceExchange> exchange;
  std::function<void()> on_complete;
  bool completed = false;
};
struct FakeResourceArgs : FakeObject {
  std::shared_ptr<FakeResourceExchange> exchange;
};
struct FakeMessageArgs : FakeObject {
  std::wstring source;
  std::wstring json;
  std::wstring text;  // the message as a string, when it is one
  bool is_text = true;
};
struct FakeNewWindowArgs : FakeObject {
  std::wstring uri;
  BOOL handled = FALSE;
  bool deferred = false;  // the host took the deferral
};
struct FakeNavigationArgs : FakeObject {
  std::wstring uri;
  BOOL cancel = FALSE;
  UINT64 navigation_id = 0;
};
struct FakeCompletedArgs : FakeObject {
  BOOL success = TRUE;
  COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
  UINT64 navigation_id = 0;
};
struct FakeProcessFailedArgs : FakeObject {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind = COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
};
struct FakeScriptResult : FakeObject {
  std::wstring json;
};
struct FakePlainArgs : FakeObject {};

// Whether QUILLMERE_FAKE_WEBVIEW2_FAIL names this step: "version", "environment",
// "controller-options", "controller", "script" (every script registration completes with a
// failure), "response" (the first response the host asks an environment for cannot be made),
// "handled" (a new-window request cannot be marked handled).
bool should_fail(std::string_view step);

// A deferral that runs `on_complete` when it is completed, once.
FakeDeferral* make_plain_deferral(const char* name, std::function<void()> on_complete);

// The runtime's child window inside `parent`, with the runtime's own drop target registered
// on it (its final release logs RuntimeDropTarget.Released; a drop on it logs
// Page.DropNavigates). Destroying revokes whatever target is left on it.
HWND make_runtime_child_window(HWND parent);
void destroy_runtime_child_window(HWND child);

FakeEnvironment* make_environment();
FakeControllerOptions* make_controller_options();
FakeController* make_controller(FakeEnvironment* environment, HWND parent);
FakeWebView* make_webview(FakeEnvironment* environment);
FakeResponse* make_response(IStream* content, int status, LPCWSTR reason, LPCWSTR headers);
FakeScriptResult* make_script_result(std::wstring json);
FakePlainArgs* make_plain_args();
FakeMessageArgs* make_message_args(std::wstring source, std::wstring message_text);
FakeNewWindowArgs* make_new_window_args(std::wstring uri);
FakeNavigationArgs* make_navigation_args(std::wstring uri, UINT64 navigation_id);
FakeCompletedArgs* make_completed_args(BOOL success, COREWEBVIEW2_WEB_ERROR_STATUS status,
                                       UINT64 navigation_id);
FakeProcessFailedArgs* make_process_failed_args(COREWEBVIEW2_PROCESS_FAILED_KIND kind);

// The failures QUILLMERE_FAKE_WEBVIEW2_PROCESS_FAILED lists ("1,1,1,1": kinds by number),
// raised as ProcessFailed one a second once the first page starts, each on the web view whose
// page started last. Called whenever a web view's page starts.
void schedule_process_failures(FakeWebView* webview);

// Whether the navigation to `uri` fails, and with which status: QUILLMERE_FAKE_WEBVIEW2_NAVIGATION
// is "<status>" or "<status>x<count>" (the first <count> navigations to an http or https
// address fail with that WebErrorStatus; one when no count is given).
std::optional<COREWEBVIEW2_WEB_ERROR_STATUS> navigation_failure(std::wstring_view uri);

// Raises WebResourceRequested for one request on the web view's handlers (when a filter
// matches) and calls `done` once it is answered: when the handlers return without a deferral,
// or when the deferral completes. A request nobody answers never calls `done`.
void raise_web_resource_requested(FakeWebView* webview, PageRequest request,
                                  std::function<void()> done);

// Starts the scripted page once the web view navigates to its first address.
void start_scripted_page(FakeWebView* webview, std::wstring address);

// Reads a whole stream (from its start) as bytes.
std::string read_stream(IStream* stream);

bool wildcard_match(std::wstring_view pattern, std::wstring_view text);

}  // namespace quillmere::fake_webview2
