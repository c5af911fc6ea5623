#pragma once

#include <glib.h>

namespace quillmere {

// Who answers a failed load of the main frame: the shell, with its own page (the service
// cannot be reached), or the engine as it would by itself (a load that was stopped or
// replaced, a download, a scheme WebKit does not know, a refused navigation, an address that
// is not the web's). Any thread.
enum class LoadErrorHandling { kShellPage, kEngine };

LoadErrorHandling sort_load_error(const char* address, const GError* error);

}  // namespace quillmere
