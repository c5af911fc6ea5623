// The shell's own pages in a WebView2 web view: the page that stands in for the runtime's
// error page when the application's address cannot be reached (and the retries that load the
// address again), and the "stopped" page of the crash rule. Both are documents of their own
// (NavigateToString), not the application's.
//
// Threading: main thread only; fed from the web view's NavigationStarting and
// NavigationCompleted handlers. Lifetime: owned by the web view, which it acts on only through
// the two functions it was given; nothing is called after destruction (the retry timer and
// the network watch go with it).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/colour.h"
#include "host/failure_page_state.h"
#include "host/webview/webview2/com_types.h"
#include "host/webview/webview2/network_retry.h"

namespace quillmere {

class Platform;

class WebView2FailurePages {
 public:
  // `navigate` loads an address in the current web view, `show_document` a document of the
  // given HTML text. `platform`: for the network reports; none watches no network.
  WebView2FailurePages(std::string_view application_address,
                       std::optional<Colour> window_background, Platform* platform,
                       std::function<void(const std::string&)> navigate,
                       std::function<void(const std::string&)> show_document);
  WebView2FailurePages(const WebView2FailurePages&) = delete;
  WebView2FailurePages& operator=(const WebView2FailurePages&) = delete;

  void navigation_starting(UINT64 id, std::string address);
  // A main-document navigation ended. A success ends the retries (unless it is the shell's own
  // page); the application's address that cannot be reached gets the shell's page.
  void navigation_completed(UINT64 id, BOOL success, COREWEBVIEW2_WEB_ERROR_STATUS status);
  // The "stopped" page, at the address of the last page that loaded (the application's, or
  // the start address), which its "Reload" loads. Nothing is retried by itself.
  void show_stopped(std::string_view reason);
  // The web view was made again: its navigations so far are gone, and so are the retries.
  void forget_navigations();

 private:
  void show_unreachable(const std::string& address, std::string_view reason);
  void retry();

  std::string start_address_;
  std::optional<Colour> window_background_;
  std::function<void(const std::string&)> navigate_;
  std::function<void(const std::string&)> show_document_;
  FailurePageState state_;
  WindowsNetworkRetry network_retry_;
  std::map<UINT64, std::string> navigations_;  // started main-document navigations, by id
  std::string document_address_;               // the last page that loaded
  std::string failed_address_;                 // the application address being retried
};

}  // namespace quillmere
