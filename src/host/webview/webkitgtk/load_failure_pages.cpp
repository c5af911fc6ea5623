/*
 * Ties WebKit's load signals to the shell's failure page and its timed retries. A failure signal
 * builds a LoadFailure for show(), which remembers the address, loads the page in its place and
 * arms or clears network_retry_. When a retry falls due, network_retry_ calls retry(), which loads
 * the remembered address; another failure comes round to show() again, while a commit that state_
 * accepts ends the cycle. The signal handlers hold a raw `this`, so the destructor disconnects
 * them.
 */
#include "host/webview/webkitgtk/load_failure_pages.h"

#include <array>

#include "host/load_failure_page.h"
#include "host/webview/webkitgtk/load_error_sorting.h"

namespace quillmere {

namespace {

struct CertificateFlag {
  GTlsCertificateFlags flag;
  CertificateProblem problem;
};

// A flag without a row here adds nothing to the problems the page is given.
constexpr std::array kCertificateFlags = {
    CertificateFlag{G_TLS_CERTIFICATE_UNKNOWN_CA, kCertificateUnknownAuthority},
    CertificateFlag{G_TLS_CERTIFICATE_BAD_IDENTITY, kCertificateWrongAddress},
    CertificateFlag{G_TLS_CERTIFICATE_NOT_ACTIVATED, kCertificateNotYetValid},
    CertificateFlag{G_TLS_CERTIFICATE_EXPIRED, kCertificateExpired},
    CertificateFlag{G_TLS_CERTIFICATE_REVOKED, kCertificateRevoked},
    CertificateFlag{G_TLS_CERTIFICATE_INSECURE, kCertificateInsecure},
    CertificateFlag{G_TLS_CERTIFICATE_GENERIC_ERROR, kCertificateOtherProblem},
};

unsigned certificate_problems(GTlsCertificateFlags flags) {
  unsigned problems = 0;
  for (const CertificateFlag& entry : kCertificateFlags) {
    // Problems add up: an expired certificate from an unknown authority yields
    // kCertificateUnknownAuthority | kCertificateExpired.
    if ((flags & entry.flag) != 0) problems |= entry.problem;
  }
  return problems;
}

}  // namespace

LoadFailurePages::LoadFailurePages(WebKitWebView* view, std::optional<Colour> window_background,
                                   std::string_view application_address)
    : view_(view),
      window_background_(window_background),
      network_retry_([this] { retry(); }),
      state_(application_address) {
  // GLib sets view_ to null when the view goes, which the destructor, show_stopped() and retry()
  // test for.
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  g_signal_connect(view_, "load-failed", G_CALLBACK(on_load_failed), this);
  g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(on_tls_error), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
}

LoadFailurePages::~LoadFailurePages() {
  if (view_ == nullptr) return;
  g_signal_handlers_disconnect_by_data(view_, this);
  // Without this, GLib would later write null into the memory of a destroyed object.
  g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
}

// Another site's address gets the page and its "Try again", but no retries by themselves.
void LoadFailurePages::show(const LoadFailure& failure) {
  failed_address_ = failure.address;
  const bool retried = state_.showing(failure.address);
  const std::string page = load_failure_page(failure, window_background_);
  webkit_web_view_load_alternate_html(view_, page.c_str(), failure.address.c_str(), nullptr);
  if (retried) {
    network_retry_.arm();
  } else {
    network_retry_.succeeded();  // nothing pending for an earlier address
  }
}

void LoadFailurePages::show_stopped(const std::string& address, std::string_view reason) {
  if (view_ == nullptr) return;
  network_retry_.succeeded();
  // With no address remembered, retry() does nothing.
  failed_address_.clear();
  const std::string page = load_failure_page(
      {LoadFailureKind::kStopped, address, std::string(reason), 0}, window_background_);
  webkit_web_view_load_alternate_html(view_, page.c_str(), address.c_str(), nullptr);
}

void LoadFailurePages::retry() {
  if (view_ != nullptr && !failed_address_.empty()) {
    state_.retrying();
    webkit_web_view_load_uri(view_, failed_address_.c_str());
  }
}

gboolean LoadFailurePages::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* address,
                                          GError* error, gpointer self) {
  // FALSE leaves the failure to WebKit's own handling. A null address or error sorts as kEngine,
  // so both can be read below.
  if (sort_load_error(address, error) != LoadErrorHandling::kShellPage) return FALSE;
  static_cast<LoadFailurePages*>(self)->show(
      {LoadFailureKind::kUnreachable, address, error->message, 0});
  return TRUE;
}

// Handled here, so WebKit offers no way on to the page and no exception is ever made.
gboolean LoadFailurePages::on_tls_error(WebKitWebView*, gchar* address, GTlsCertificate*,
                                        GTlsCertificateFlags problems, gpointer self) {
  static_cast<LoadFailurePages*>(self)->show({LoadFailureKind::kUntrustedConnection,
                                              address != nullptr ? address : "", "",
                                              certificate_problems(problems)});
  return TRUE;
}

void LoadFailurePages::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* pages = static_cast<LoadFailurePages*>(self);
  // The failure page's own load commits as well, so state_ decides whether this commit ends the
  // retries.
  if (pages->state_.committed()) pages->network_retry_.succeeded();
}

}  // namespace quillmere
