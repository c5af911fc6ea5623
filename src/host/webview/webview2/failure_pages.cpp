/*
 * Replaces failed loads of the application with the shell's own page and keeps trying to reach the
 * address again. The starting event stores each address by navigation id, and the completed event
 * takes it out and sorts the result. An unreachable application address shows the failure page and
 * arms network_retry_, whose callback navigates to failed_address_. A committed real page ends
 * that cycle and becomes the address named if the web view later stops.
 */
#include "host/webview/webview2/failure_pages.h"

#include <utility>

#include "host/load_failure_page.h"
#include "host/webview/webview2/navigation_failure.h"

namespace quillmere {

// The retry callback captures this, so the object must stay at the same address while the callback
// can run.
WebView2FailurePages::WebView2FailurePages(std::string_view application_address,
                                           std::optional<Colour> window_background,
                                           Platform* platform,
                                           std::function<void(const std::string&)> navigate,
                                           std::function<void(const std::string&)> show_document)
    : start_address_(application_address),
      window_background_(window_background),
      navigate_(std::move(navigate)),
      show_document_(std::move(show_document)),
      state_(application_address),
      network_retry_([this] { retry(); }, platform) {}

// A repeated id overwrites the earlier entry, so after a redirect the last address is the one
// judged.
void WebView2FailurePages::navigation_starting(UINT64 id, std::string address) {
  navigations_[id] = std::move(address);
}

void WebView2FailurePages::navigation_completed(UINT64 id, BOOL success,
                                                COREWEBVIEW2_WEB_ERROR_STATUS status) {
  // Stays empty when the id is unknown, for instance after forget_navigations().
  std::string address;
  if (const auto found = navigations_.find(id); found != navigations_.end()) {
    address = std::move(found->second);
    navigations_.erase(found);
  }
  switch (sort_navigation_result(success, status)) {
    case NavigationOutcome::kLoaded:
      // The shell's own page is no success; a real page ends the retries.
      if (state_.committed()) {
        network_retry_.succeeded();
        failed_address_.clear();
        document_address_ = address;
      }
      return;
    case NavigationOutcome::kUnreachable:
      // Only the application's own service is waited for; other sites keep the runtime's page.
      if (state_.is_application(address)) show_unreachable(address, web_error_text(status));
      return;
    case NavigationOutcome::kLeftAlone:
      return;
  }
}

// The page's "Try again" loads the address itself (its document is not the application's, so
// it navigates there); meanwhile the shell tries again by itself.
void WebView2FailurePages::show_unreachable(const std::string& address, std::string_view reason) {
  // Set before arming, because retry() does nothing while this is empty.
  failed_address_ = address;
  state_.showing(address);
  show_document_(load_failure_page({LoadFailureKind::kUnreachable, address, std::string(reason), 0},
                                   window_background_));
  network_retry_.arm();
}

// A stopped page is not retried automatically: pending retries end and the failed address is
// cleared first.
void WebView2FailurePages::show_stopped(std::string_view reason) {
  // Falls back to the start address when no real page has been committed yet.
  const std::string address = document_address_.empty() ? start_address_ : document_address_;
  network_retry_.succeeded();
  failed_address_.clear();
  state_.showing(address);
  show_document_(load_failure_page({LoadFailureKind::kStopped, address, std::string(reason), 0},
                                   window_background_));
}

void WebView2FailurePages::forget_navigations() {
  // document_address_ is kept, so show_stopped() can still name the last loaded page.
  navigations_.clear();
  network_retry_.succeeded();
  failed_address_.clear();
}

void WebView2FailurePages::retry() {
  if (failed_address_.empty()) return;
  // The state is told before navigating, so that it knows of the retry when the resulting events
  // arrive.
  state_.retrying();
  navigate_(failed_address_);
}

}  // namespace quillmere
