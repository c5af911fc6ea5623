/*
 * Decides who answers a failed load by ruling cases out: what is neither a missing error, a
 * non-web address nor one of the engine's own failures goes to the shell's page.
 */
#include "host/webview/webkitgtk/load_error_sorting.h"

#include <webkit2/webkit2.h>

namespace quillmere {

namespace {

bool is_web_address(const char* address) {
  const char* scheme = address != nullptr ? g_uri_peek_scheme(address) : nullptr;
  return scheme != nullptr && (g_str_equal(scheme, "http") || g_str_equal(scheme, "https"));
}

// Failures that say nothing about reaching the service.
bool is_engines_own(const GError* error) {
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) ||
         g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST) ||
         g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
         error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR ||
         error->domain == WEBKIT_DOWNLOAD_ERROR;
}

}  // namespace

LoadErrorHandling sort_load_error(const char* address, const GError* error) {
  // The null test comes first because is_engines_own() reads the error's domain.
  if (error == nullptr || !is_web_address(address) || is_engines_own(error)) {
    return LoadErrorHandling::kEngine;
  }
  return LoadErrorHandling::kShellPage;
}

}  // namespace quillmere
