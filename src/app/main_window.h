#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The application-level settings that sit beside the window list.
struct AppSettings {
  std::vector<WindowDefinition> windows;
  bool global_page_object = false;  // no global application-interface object in pages
  bool tray_icon = false;           // no tray icon
  std::string frontend_dist = "../dist";
  std::optional<std::string> dev_url;  // no development address
  bool plugin_settings = false;        // every command group starts without settings
};

// The settings of this program: one window, the main window.
Result<AppSettings> app_settings();

}  // namespace quillmere
