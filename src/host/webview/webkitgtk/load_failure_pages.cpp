#include "host/webview/webkitgtk/load_failure_pages.h"

#include <array>

#include "host/load_failure_page.h"

namespace quillmere {

namespace {

struct CertificateFlag {
  GTlsCertificateFlags flag;
  CertificateProblem problem;
};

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
    if ((flags & entry.flag) != 0) problems |= entry.problem;
  }
  return problems;
}

bool is_web_address(const char* address) {
  const char* scheme = address != nullptr ? g_uri_peek_scheme(address) : nullptr;
  return scheme != nullptr && (g_str_equal(scheme, "http") || g_str_equal(scheme, "https"));
}

// Failures that say nothing about reaching the service: a load that was stopped or replaced,
// a download, a scheme WebKit does not know, a refused navigation.
bool is_unreachable(const GError* error) {
  if (error == nullptr) return false;
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST) ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    return false;
  }
  return error->domain != WEBKIT_POLICY_ERROR && error->domain != WEBKIT_PLUGIN_ERROR &&
         error->domain != WEBKIT_DOWNLOAD_ERROR;
}

}  // namespace

LoadFailurePages::LoadFailurePages(WebKitWebView* view, std::optional<Colour> window_background)
    : view_(view), window_background_(window_background), network_retry_([this] { retry(); }) {
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  g_signal_connect(view_, "load-failed", G_CALLBACK(on_load_failed), this);
  g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(on_tls_error), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
}

LoadFailurePages::~LoadFailurePages() {
  if (view_ == nullptr) return;
  g_signal_handlers_disconnect_by_data(view_, this);
  g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
}

void LoadFailurePages::show(const LoadFailure& failure) {
  failed_address_ = failure.address;
  showing_page_pending_ = true;
  const std::string page = load_failure_page(failure, window_background_);
  webkit_web_view_load_alternate_html(view_, page.c_str(), failure.address.c_str(), nullptr);
  network_retry_.arm();
}

void LoadFailurePages::retry() {
  if (view_ != nullptr && !failed_address_.empty()) {
    webkit_web_view_load_uri(view_, failed_address_.c_str());
  }
}

gboolean LoadFailurePages::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* address,
                                          GError* error, gpointer self) {
  if (!is_web_address(address) || !is_unreachable(error)) return FALSE;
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
  if (pages->showing_page_pending_) {
    pages->showing_page_pending_ = false;
    return;
  }
  pages->network_retry_.succeeded();
}

}  // namespace quillmere
