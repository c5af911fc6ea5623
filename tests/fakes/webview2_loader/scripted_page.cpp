// The page the stand-in plays once the host navigates: what a real page running the bridge
// script would make the runtime raise, one step after another. A request step goes on when
// the host answers it, or after a pause when it does not (which the log records).
#include <memory>
#include <string>

#include "base/process_environment.h"
#include "fakes/webview2_loader/fake_objects.h"
#include "fakes/webview2_loader/thread_queue.h"

namespace quillmere::fake_webview2 {
namespace {

constexpr unsigned kNoAnswerPauseMilliseconds = 1000;
constexpr wchar_t kIpcVersionAddress[] = L"http://ipc.localhost/plugin%3Aapp%7Cversion";
constexpr wchar_t kShellAddress[] = L"http://shell.localhost/";
constexpr wchar_t kPopupAddress[] = L"https://example.org/popup";
constexpr wchar_t kWrongInvokeKey[] = L"not-the-invoke-key";
// "idle" keeps the page still once it has started, for tests that drive the window themselves.
bool page_is_idle() { return get_environment_variable("QUILLMERE_FAKE_WEBVIEW2_PAGE") == "idle"; }

struct PageState {
  FakeWebView* webview = nullptr;  // one reference, released when the page is done
  std::wstring address;
  std::wstring origin;
  std::wstring invoke_key;
  int step = 0;
};

void play(const std::shared_ptr<PageState>& page);

// "https://app.quillmere.org/?desktop=1" gives "https://app.quillmere.org".
std::wstring origin_of(std::wstring_view address) {
  const std::size_t scheme_end = address.find(L"://");
  if (scheme_end == std::wstring_view::npos) return L"null";
  const std::size_t path = address.find_first_of(L"/?#", scheme_end + 3);
  return std::wstring(address.substr(0, path));
}

// The bridge script carries the run's key as a string literal, `const invokeKey = '<key>';`
// (or with double quotes) or, as a JSON text in a script string,
// `const invokeKey = JSON.parse('"<key>"');` (keys hold no quote or backslash, so nothing
// inside them is escaped).
std::wstring invoke_key_from(const std::vector<std::wstring>& scripts) {
  constexpr std::pair<std::wstring_view, std::wstring_view> kForms[] = {
      {L"const invokeKey = JSON.parse('\"", L"\""},
      {L"const invokeKey = \"", L"\""},
      {L"const invokeKey = '", L"'"},
  };
  for (const std::wstring& script : scripts) {
    for (const auto& [marker, closing] : kForms) {
      const std::size_t start = script.find(marker);
      if (start == std::wstring::npos) continue;
      const std::size_t begin = start + marker.size();
      const std::size_t end = script.find(closing, begin);
      if (end != std::wstring::npos) return script.substr(begin, end - begin);
    }
  }
  return L"";
}

void next_step(const std::shared_ptr<PageState>& page) {
  ++page->step;
  post_to_this_thread([page] { play(page); });
}

void request_then_next(const std::shared_ptr<PageState>& page, PageRequest request) {
  auto advanced = std::make_shared<bool>(false);
  const int id = request.id;
  raise_web_resource_requested(page->webview, std::move(request), [page, advanced] {
    if (*advanced) return;
    *advanced = true;
    next_step(page);
  });
  post_to_this_thread_after(kNoAnswerPauseMilliseconds, [page, advanced, id] {
    if (*advanced) return;
    *advanced = true;
    log_line("Page.NoAnswer id=" + std::to_string(id));
    next_step(page);
  });
}

PageRequest ipc_call(const PageState& page, int id, const std::wstring& invoke_key) {
  return PageRequest{id,
                     L"POST",
                     kIpcVersionAddress,
                     {{L"Content-Type", L"application/json"},
                      {L"Shell-Callback", L"1001"},
                      {L"Shell-Error", L"1002"},
                      {L"Shell-Invoke-Key", invoke_key},
                      {L"Origin", page.origin}},
                     "{}",
                     COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH};
}

void post_web_message(const PageState& page) {
  const std::wstring message =
      L"{\"cmd\":\"plugin:app|version\",\"callback\":2001,\"error\":2002,\"payload\":{},"
      L"\"options\":{\"headers\":{}},\"__SHELL_INVOKE_KEY__\":\"" +
      page.invoke_key + L"\"}";
  log_line("Page.WebMessage source=" + text(utf8(page.address)) +
           " message=" + text(utf8(message)));
  FakeMessageArgs* args = make_message_args(page.address, message);
  for (const auto& handler : page.webview->web_message_received.snapshot()) {
    handler->Invoke(as<ICoreWebView2>(page.webview),
                    as<ICoreWebView2WebMessageReceivedEventArgs>(args));
  }
  fake_release(args);
}

// The runtime opens the window itself unless the request was marked handled; with a
// deferral taken it waits for its completion first.
void open_unless_handled(const FakeNewWindowArgs& args) {
  if (args.handled == FALSE) log_line("Page.NewWindowOpened uri=" + text(utf8(args.uri)));
}

void request_new_window(const PageState& page) {
  log_line("Page.NewWindowRequested uri=" + text(utf8(kPopupAddress)));
  FakeNewWindowArgs* args = make_new_window_args(kPopupAddress);
  for (const auto& handler : page.webview->new_window_requested.snapshot()) {
    handler->Invoke(as<ICoreWebView2>(page.webview),
                    as<ICoreWebView2NewWindowRequestedEventArgs>(args));
  }
  log_line("Page.NewWindowHandled handled=" + std::to_string(args->handled));
  if (args->deferred) {
    log_line("Page.NewWindowWaiting");
  } else {
    open_unless_handled(*args);
  }
  fake_release(args);
}

void close_window(const PageState& page) {
  log_line("Page.WindowClose");
  FakePlainArgs* args = make_plain_args();
  for (const auto& handler : page.webview->window_close_requested.snapshot()) {
    handler->Invoke(as<ICoreWebView2>(page.webview), as<IUnknown>(args));
  }
  fake_release(args);
}

void play(const std::shared_ptr<PageState>& page) {
  switch (page->step) {
    case 0: {
      // The document runs the scripts whose registration has completed, in their order.
      std::vector<std::wstring> applied;
      for (const std::size_t index : page->webview->applied_scripts) {
        applied.push_back(page->webview->scripts[index]);
      }
      page->invoke_key = invoke_key_from(applied);
      log_line("Page.Start address=" + text(utf8(page->address)) +
               " origin=" + text(utf8(page->origin)) +
               " invokeKeyFound=" + std::to_string(!page->invoke_key.empty()) +
               " scripts=" + std::to_string(applied.size()));
      for (const std::size_t index : page->webview->applied_scripts) {
        log_line("Page.RunScript index=" + std::to_string(index));
      }
      request_then_next(page,
                        PageRequest{1,
                                    L"OPTIONS",
                                    kIpcVersionAddress,
                                    {{L"Origin", page->origin},
                                     {L"Access-Control-Request-Method", L"POST"},
                                     {L"Access-Control-Request-Headers",
                                      L"content-type,shell-callback,shell-error,shell-invoke-key"}},
                                    "",
                                    COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH});
      return;
    }
    case 1:
      request_then_next(page, ipc_call(*page, 2, page->invoke_key));
      return;
    case 2:
      request_then_next(page, ipc_call(*page, 3, kWrongInvokeKey));
      return;
    case 3:
      request_then_next(page, PageRequest{4,
                                          L"GET",
                                          kShellAddress,
                                          {{L"Accept", L"text/html"}},
                                          "",
                                          COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT});
      return;
    case 4:
      post_web_message(*page);
      next_step(page);
      return;
    case 5:
      request_new_window(*page);
      next_step(page);
      return;
    case 6:
      close_window(*page);
      next_step(page);
      return;
    default:
      log_line("Page.Done");
      fake_release(page->webview);
      page->webview = nullptr;
      return;
  }
}

}  // namespace

void start_scripted_page(FakeWebView* webview, std::wstring address) {
  if (page_is_idle()) {
    log_line("Page.Idle address=" + text(utf8(address)));
    return;
  }
  auto page = std::make_shared<PageState>();
  fake_add_ref(webview);
  page->webview = webview;
  page->origin = origin_of(address);
  page->address = std::move(address);
  post_to_this_thread([page] { play(page); });
}

}  // namespace quillmere::fake_webview2
