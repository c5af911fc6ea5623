#pragma once

#include <optional>

#include "app/icon_image.h"

namespace quillmere {

// Decodes the program's 32 px icon, embedded in the executable as PNG, for windows that have
// no icon of their own. Nothing when the image cannot be decoded; windows then keep whatever
// icon the window system gives them, so the failure is not reported.
std::optional<RgbaImage> load_default_window_icon();

}  // namespace quillmere
