/*
 * Describes a window and its web view as plain values, with no behaviour beyond construction and
 * comparison. The smaller types feed into one record, which code fills by starting from the
 * defaults and overwriting what differs, as the main window's definition does. An optional field
 * keeps "not given" apart from every real value, so its reader has to handle the empty case.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/colour.h"
#include "app/window_address.h"
#include "base/url/url.h"

namespace quillmere {

// A margin kept free around the window when it is kept on screen.
struct OverflowMargin {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const OverflowMargin&, const OverflowMargin&) = default;
};

// Either a plain switch or a margin.
using OverflowRule = std::variant<bool, OverflowMargin>;

enum class Theme { kLight, kDark };
enum class TitleBarStyle { kVisible, kTransparent, kOverlay };
enum class ThrottlingPolicy { kDisabled, kSuspend, kThrottle };
enum class ScrollBarStyle { kDefault, kFluentOverlay };

struct LogicalPosition {
  double x = 0;
  double y = 0;
  friend bool operator==(const LogicalPosition&, const LogicalPosition&) = default;
};

// The list mixes macOS materials, such as kSidebar, with Windows backdrops, such as kMica; the
// type does not tie a value to a platform.
enum class WindowEffect {
  kAppearanceBased,
  kLight,
  kDark,
  kMediumLight,
  kUltraDark,
  kTitlebar,
  kSelection,
  kMenu,
  kPopover,
  kSidebar,
  kHeaderView,
  kSheet,
  kWindowBackground,
  kHudWindow,
  kFullScreenUi,
  kTooltip,
  kContentBackground,
  kUnderWindowBackground,
  kUnderPageBackground,
  kLiquidGlassRegular,
  kLiquidGlassClear,
  kMica,
  kMicaDark,
  kMicaLight,
  kTabbed,
  kTabbedDark,
  kTabbedLight,
  kBlur,
  kAcrylic,
};

enum class WindowEffectState { kFollowsWindowActiveState, kActive, kInactive };

struct WindowEffects {
  // Order counts in comparisons: kMica then kBlur is not equal to kBlur then kMica.
  std::vector<WindowEffect> effects;
  std::optional<WindowEffectState> state;
  std::optional<double> radius;
  std::optional<Colour> color;
  bool interactive = false;
  friend bool operator==(const WindowEffects&, const WindowEffects&) = default;
};

// The record that describes one window and its web view; member initialisers are the
// defaults of an absent field.
struct WindowDefinition {
  std::string label = "main";
  bool create = true;
  // A definition left untouched starts at the bundle's index page; an external address replaces
  // kind and URL together.
  WindowAddress url = WindowAddress::bundle_path("index.html");
  std::optional<std::string> user_agent;
  bool drag_drop_enabled = true;
  bool center = false;
  // The coordinates are separate optionals, so one may be given without the other.
  std::optional<double> x;
  std::optional<double> y;
  double width = 800;
  double height = 600;
  // The four limits are independent of each other. The main window sets just the two minimums, 360
  // and 400.
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  // There are three levels here: no rule given, a plain switch, or a margin. A rule holding false
  // is therefore not the same as an empty optional.
  std::optional<OverflowRule> prevent_overflow;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "Shell App";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  std::optional<std::string> window_classname;
  bool no_redirection_bitmap = false;
  std::optional<Theme> theme;
  TitleBarStyle title_bar_style = TitleBarStyle::kVisible;
  std::optional<LogicalPosition> traffic_light_position;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
  std::optional<std::string> additional_browser_args;
  bool shadow = true;
  std::optional<WindowEffects> window_effects;
  bool incognito = false;
  std::optional<std::string> parent;
  // Held in parsed form, so text has to be parsed, and a failure dealt with, before it is stored
  // here.
  std::optional<Url> proxy_url;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool use_https_scheme = false;
  // Testing the optional itself tells whether a choice was made, not which one; false and absent
  // are different states.
  std::optional<bool> devtools;
  std::optional<Colour> background_color;
  std::optional<ThrottlingPolicy> background_throttling;
  bool javascript_disabled = false;
  bool allow_link_preview = true;
  bool disable_input_accessory_view = false;
  std::optional<std::string> data_directory;
  // The fixed array size means an identifier of any other length cannot be stored.
  std::optional<std::array<std::uint8_t, 16>> data_store_identifier;
  ScrollBarStyle scroll_bar_style = ScrollBarStyle::kDefault;
  bool limit_navigations_to_app_bound_domains = false;
  std::optional<std::string> activity_name;
  std::optional<std::string> created_by_activity_name;
  std::optional<std::string> requested_by_scene_identifier;
  bool general_autofill_enabled = true;
  // Compares member by member, so a field added above joins in by itself, provided its type has
  // equality. Sizes and positions are compared exactly, without tolerance, and a NaN in one makes
  // a definition unequal even to itself.
  friend bool operator==(const WindowDefinition&, const WindowDefinition&) = default;
};

}  // namespace quillmere
