// What a finished main-document navigation means for the shell: whether it failed because
// the service cannot be reached (the shell's own page stands in for it, and the shell tries
// again), and the technical text that page shows. Pure; any thread.
#pragma once

#include <windows.h>

#include <string_view>

#include "host/webview/webview2/com_types.h"

namespace quillmere {

enum class NavigationOutcome {
  kLoaded,       // a page arrived (a success)
  kUnreachable,  // no name, no route, refused, reset, aborted or timed out: the shell's page
  kLeftAlone,    // certificates, cancelled navigations, the server's own error pages and
                 // everything else keep the runtime's behaviour
};

NavigationOutcome sort_navigation_result(BOOL is_success, COREWEBVIEW2_WEB_ERROR_STATUS status);

std::string_view web_error_text(COREWEBVIEW2_WEB_ERROR_STATUS status);

}  // namespace quillmere
