#pragma once

#include <optional>

#include "app/icon_image.h"

namespace quillmere {

// Loads the program's own application icon (group 32512) at the system's large-icon size.
// Nothing when the executable has no such icon or its pixels cannot be read; windows then
// keep whatever icon the system gives them, so the failure is not reported.
std::optional<RgbaImage> load_default_window_icon();

}  // namespace quillmere
