#pragma once

// The class of the program's top-level windows.

#include <windows.h>

#include <string_view>

#include "base/error.h"

namespace quillmere {

// The class name when the definition gives none.
inline constexpr std::string_view kDefaultWindowClassName = "Window Class";

// Redrawn whole on resizing, with a device context of its own; no class icon, cursor or
// background brush: icons are set per window and the background is painted from the
// window's definition.
inline constexpr UINT kWindowClassStyle = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;

// Registers `name` for `procedure`. A name that is already registered is not an error.
Result<void> register_window_class(std::wstring_view name, WNDPROC procedure,
                                   UINT style = kWindowClassStyle);

}  // namespace quillmere
