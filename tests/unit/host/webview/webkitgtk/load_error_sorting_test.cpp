/*
 * Checks who shows the error page when a load fails: the shell, with its own page, or the web
 * engine. The decision needs both the address and the error, so every row supplies the two
 * together. Failures to reach a web address go to the shell; cancelled loads, policy, download and
 * plug-in errors, and addresses that are not http or https stay with the engine.
 */
#include "host/webview/webkitgtk/load_error_sorting.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

namespace quillmere {
namespace {

struct Case {
  // Serves as the message of the error that is built and as the label of a failed row.
  const char* name;
  const char* address;
  GQuark domain;
  int code;
  LoadErrorHandling expected;
};

TEST(SortLoadError, TheServiceOutOfReachGetsTheShellsPageAndTheRestTheEngines) {
  constexpr const char* kApp = "https://app.quillmere.org/?desktop=1";
  const auto shell = LoadErrorHandling::kShellPage;
  const auto engine = LoadErrorHandling::kEngine;
  // The error domains are quarks obtained at run time, so the table cannot be constexpr. Equal
  // errors can be sorted differently: a timeout goes to the shell for the application's address,
  // but to the engine for the local origin, a file or a null address. Cancellation appears in two
  // domains, and both mean that the load was stopped and not that the service is down.
  const Case cases[] = {
      {"name resolution", kApp, G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, shell},
      {"name resolution, for now", kApp, G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE,
       shell},
      {"timeout", kApp, G_IO_ERROR, G_IO_ERROR_TIMED_OUT, shell},
      {"connection refused", kApp, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, shell},
      {"network unreachable", kApp, G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, shell},
      {"host unreachable", kApp, G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE, shell},
      {"connection closed", kApp, G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED, shell},
      {"TLS handshake", kApp, G_TLS_ERROR, G_TLS_ERROR_HANDSHAKE, shell},
      {"network failure", kApp, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, shell},
      {"transport", kApp, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT, shell},
      {"plain http", "http://127.0.0.1:9/", G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, shell},
      {"stopped or replaced", kApp, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, engine},
      {"cancelled read", kApp, G_IO_ERROR, G_IO_ERROR_CANCELLED, engine},
      {"unknown scheme", kApp, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, engine},
      {"no such file", kApp, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST,
       engine},
      {"policy", kApp, WEBKIT_POLICY_ERROR,
       WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, engine},
      {"download", kApp, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_NETWORK, engine},
      {"plug-in", kApp, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_FAILED, engine},
      {"the local origin", "shell://localhost/index.html", G_IO_ERROR, G_IO_ERROR_TIMED_OUT,
       engine},
      {"a file", "file:///tmp/x.html", G_IO_ERROR, G_IO_ERROR_TIMED_OUT, engine},
      {"no address", nullptr, G_IO_ERROR, G_IO_ERROR_TIMED_OUT, engine},
  };
  for (const Case& c : cases) {
    // g_error_new_literal copies the message and the caller owns the result. EXPECT_EQ continues
    // after a mismatch, so the error is freed in either case.
    GError* error = g_error_new_literal(c.domain, c.code, c.name);
    EXPECT_EQ(sort_load_error(c.address, error), c.expected) << c.name;
    g_error_free(error);
  }
  // A missing error is accepted and sorted like any failure the shell does not handle.
  EXPECT_EQ(sort_load_error(kApp, nullptr), engine) << "no error";
}

}  // namespace
}  // namespace quillmere
