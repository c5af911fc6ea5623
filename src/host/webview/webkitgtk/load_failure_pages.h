#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/failure_page_state.h"
#include "host/load_failure_page.h"
#include "host/webview/webkitgtk/network_retry.h"
#include "host/webview/webview.h"

namespace quillmere {

// Replaces WebKit's one-line error for a main page that cannot be loaded with the shell's own
// page, kept at the failing address so that a reload goes there, and, for the application's
// own origin, loads that address again when the network comes back or after a growing pause. Pages
// that arrive with an HTTP error status are the server's and stay as they are. Main thread only;
// lives no longer than the view.
class LoadFailurePages {
 public:
  LoadFailurePages(WebKitWebView* view, std::optional<Colour> window_background,
                   std::string_view application_address);
  ~LoadFailurePages();
  LoadFailurePages(const LoadFailurePages&) = delete;
  LoadFailurePages& operator=(const LoadFailurePages&) = delete;

  // The page at `address` kept failing under its engine: the shell's "stopped" page takes its
  // place, at that address, and nothing is loaded again by itself.
  void show_stopped(const std::string& address, std::string_view reason);

 private:
  void show(const LoadFailure& failure);
  void retry();
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* address, GError* error,
                                 gpointer self);
  static gboolean on_tls_error(WebKitWebView*, gchar* address, GTlsCertificate*,
                               GTlsCertificateFlags problems, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);

  WebKitWebView* view_;
  std::optional<Colour> window_background_;
  NetworkRetry network_retry_;
  FailurePageState state_;
  std::string failed_address_;
};

}  // namespace quillmere
