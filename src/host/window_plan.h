#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/url/url.h"
#include "host/webview/webview.h"

namespace quillmere {

struct WindowDefinition;

// A margin kept free when a window is kept inside the screen.
struct PlacementMargin {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The fields of a window definition that the host applies, with the definition's defaults.
// Built from a WindowDefinition by plan_window().
struct WindowPlan {
  std::string label = "main";
  bool create = true;
  std::string start_address;  // the address the web view navigates to
  std::optional<std::string> user_agent;
  bool drag_drop_enabled = true;
  bool center = false;
  std::optional<double> x;
  std::optional<double> y;
  double width = 800;
  double height = 600;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  std::optional<PlacementMargin> prevent_overflow;  // none: not asked
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "Shell App";
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  std::optional<ColourScheme> theme;  // none: follow the system
  std::optional<std::string> additional_browser_args;
  bool incognito = false;
  std::optional<Url> proxy_url;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool use_https_scheme = false;
  std::optional<Rgba> background_color;
  bool javascript_disabled = false;
  std::optional<std::string> data_directory;
  ScrollBars scroll_bar_style = ScrollBars::kDefault;
  bool general_autofill_enabled = true;
};

// The plan of a window definition. A content-bundle path becomes an address under the local
// origin ("shell://localhost/<path>" on Linux, "http://shell.localhost/<path>" on Windows).
WindowPlan plan_window(const WindowDefinition& definition);

}  // namespace quillmere
