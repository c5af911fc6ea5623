#pragma once

#include "app/app_definition.h"
#include "app/identity_values.h"
#include "app/window_definition.h"
#include "base/error.h"

namespace quillmere {

// The hosted web application; "desktop=1" tells it that it runs inside the shell.
inline constexpr const char* kWebApplicationAddress = "https://app.quillmere.org/?desktop=1";
inline constexpr const char* kMainWindowTitle = identity_values::kWindowTitle;

// The main window: the defaults with address, title, size, minimum size and background set.
// Its address is parsed here, once; the error is the parser's, should the constant not parse.
Result<WindowDefinition> main_window_definition();

// The settings of this program: one window, the main window.
Result<AppSettings> app_settings();

}  // namespace quillmere
