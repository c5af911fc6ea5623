// What a failed runtime process means for the window: which of the shell's recovery cases it
// is (host/crash_recovery.h), and the technical text for the shell's "stopped" page. Pure;
// any thread.
#pragma once

#include <string_view>

#include "host/crash_recovery.h"
#include "host/webview/webview2/com_types.h"

namespace quillmere {

// The page's renderer that ended or hangs is the page's process; the browser process is the
// whole engine; every other process (a child frame's renderer, the GPU, utilities, plug-ins,
// kinds this program does not know) the runtime replaces by itself.
EngineFailure sort_process_failure(COREWEBVIEW2_PROCESS_FAILED_KIND kind);

std::string_view process_failure_text(COREWEBVIEW2_PROCESS_FAILED_KIND kind);

}  // namespace quillmere
