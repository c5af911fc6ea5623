/*
 * Holds two separate switches over the runtime's error status: one picks the outcome of a
 * navigation, the other the sentence shown for it. The seven statuses sorted as unreachable are
 * the same seven that have a sentence of their own, so a status added to one switch needs a look
 * at the other.
 */
#include "host/webview/webview2/navigation_failure.h"

namespace quillmere {

NavigationOutcome sort_navigation_result(BOOL is_success, COREWEBVIEW2_WEB_ERROR_STATUS status) {
  // The status counts only for a failed navigation; on success it is not looked at.
  if (is_success != FALSE) return NavigationOutcome::kLoaded;
  switch (status) {
    case COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE:
    case COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT:
    case COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED:
    case COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET:
    case COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED:
    case COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT:
    case COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED:
      return NavigationOutcome::kUnreachable;
    default:
      return NavigationOutcome::kLeftAlone;
  }
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view web_error_text(COREWEBVIEW2_WEB_ERROR_STATUS status) {
  switch (status) {
    case COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE:
      return "The server could not be reached.";
    case COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT:
      return "The connection timed out.";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED:
      return "The connection was aborted.";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET:
      return "The connection was reset.";
    case COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED:
      return "The internet connection was lost.";
    case COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT:
      return "The connection to the server was refused.";
    case COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED:
      return "The server's name could not be resolved.";
    default:
      return "The page could not be loaded.";
  }
}

}  // namespace quillmere
