/*
 * Maps the runtime's process failure kinds to a recovery case and, separately, to a sentence for
 * the user. The three kinds named in one switch are also those named in the other; the rest share
 * the defaults.
 */
#include "host/webview/webview2/process_failure.h"

namespace quillmere {

EngineFailure sort_process_failure(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  switch (kind) {
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
      return EngineFailure::kPageProcessEnded;
    // A hung renderer still exists, so it gets a case apart from one that has exited.
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
      return EngineFailure::kPageProcessUnresponsive;
    case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
      return EngineFailure::kEngineEnded;
    default:
      return EngineFailure::kRecoveredByEngine;
  }
}

std::string_view process_failure_text(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  switch (kind) {
    case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
      return "The web engine's browser process ended.";
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
      return "The page's process stopped responding.";
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
      return "The page's process ended.";
    default:
      return "One of the web engine's processes ended.";
  }
}

}  // namespace quillmere
