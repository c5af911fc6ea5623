/*
 * Turns WebKit's reason for a web process ending into the failure that on_web_process_terminated
 * hands to crash recovery, and into the text for the stopped page.
 */
#include "host/webview/webkitgtk/web_process_failure.h"

namespace quillmere {

std::optional<EngineFailure> sort_web_process_end(WebKitWebProcessTerminationReason reason,
                                                  bool closing) {
  // Both conditions must hold: a crash while closing, or an end by the API while open, is still
  // kPageProcessEnded.
  if (closing && reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return std::nullopt;
  return EngineFailure::kPageProcessEnded;
}

std::string_view web_process_end_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "The page's process used more memory than it is allowed.";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "The page's process was ended.";
    case WEBKIT_WEB_PROCESS_CRASHED:
    default:
      return "The page's process crashed.";
  }
}

}  // namespace quillmere
