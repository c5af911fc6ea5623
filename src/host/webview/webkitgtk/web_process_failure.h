#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string_view>

#include "host/crash_recovery.h"

namespace quillmere {

// What the end of a web view's web process means for the window: every reason is the page's
// process ended, except WebKit ending it because the web view itself is being closed, which
// is no failure (none). Any thread.
std::optional<EngineFailure> sort_web_process_end(WebKitWebProcessTerminationReason reason,
                                                  bool closing);

// The technical text for the shell's "stopped" page.
std::string_view web_process_end_text(WebKitWebProcessTerminationReason reason);

}  // namespace quillmere
