/*
 * Turns a window definition into the plan the host applies. Most fields are copied as they are;
 * plan_window uses the helpers for the start address and the overflow margin, and converts theme,
 * colour and scroll bar style to the host's own types.
 */
#include "host/window_plan.h"

#include <variant>

#include "app/window_definition.h"

namespace quillmere {

namespace {

#ifdef _WIN32
// On Windows use_https_scheme picks one of two different origins. In the other branch both
// constants are equal, so there the flag does not change the address.
constexpr std::string_view kBundleOriginPrefix = "http://shell.localhost/";
constexpr std::string_view kBundleOriginHttpsPrefix = "https://shell.localhost/";
#else
constexpr std::string_view kBundleOriginPrefix = "shell://localhost/";
constexpr std::string_view kBundleOriginHttpsPrefix = "shell://localhost/";
#endif

std::string start_address(const WindowDefinition& definition) {
  const WindowAddress& address = definition.url;
  if (address.kind != WindowAddress::Kind::kBundlePath) return address.url.href;
  std::string_view path = address.path;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string text(definition.use_https_scheme ? kBundleOriginHttpsPrefix : kBundleOriginPrefix);
  text.append(path);
  return text;
}

// No rule and a rule of false both mean no margin. True gives a margin of 0 x 0, which still asks
// for the window to be kept inside the screen, so callers must test for presence and not for size.
std::optional<PlacementMargin> placement_margin(const std::optional<OverflowRule>& rule) {
  if (!rule) return std::nullopt;
  if (const bool* on = std::get_if<bool>(&*rule)) {
    return *on ? std::optional<PlacementMargin>(PlacementMargin{}) : std::nullopt;
  }
  const auto& margin = std::get<OverflowMargin>(*rule);
  return PlacementMargin{margin.width, margin.height};
}

}  // namespace

WindowPlan plan_window(const WindowDefinition& definition) {
  WindowPlan plan;
  plan.label = definition.label;
  plan.create = definition.create;
  plan.start_address = start_address(definition);
  plan.user_agent = definition.user_agent;
  plan.drag_drop_enabled = definition.drag_drop_enabled;
  plan.center = definition.center;
  plan.x = definition.x;
  plan.y = definition.y;
  plan.width = definition.width;
  plan.height = definition.height;
  plan.min_width = definition.min_width;
  plan.min_height = definition.min_height;
  plan.max_width = definition.max_width;
  plan.max_height = definition.max_height;
  plan.prevent_overflow = placement_margin(definition.prevent_overflow);
  plan.resizable = definition.resizable;
  plan.maximizable = definition.maximizable;
  plan.minimizable = definition.minimizable;
  plan.closable = definition.closable;
  plan.title = definition.title;
  plan.focus = definition.focus;
  plan.focusable = definition.focusable;
  plan.transparent = definition.transparent;
  plan.visible = definition.visible;
  plan.decorations = definition.decorations;
  plan.always_on_top = definition.always_on_top;
  plan.skip_taskbar = definition.skip_taskbar;
  // Without a theme the plan's field stays empty, which means following the system; a theme other
  // than kDark becomes light.
  if (definition.theme) {
    plan.theme = *definition.theme == Theme::kDark ? ColourScheme::kDark : ColourScheme::kLight;
  }
  plan.additional_browser_args = definition.additional_browser_args;
  plan.incognito = definition.incognito;
  plan.proxy_url = definition.proxy_url;
  plan.zoom_hotkeys_enabled = definition.zoom_hotkeys_enabled;
  plan.browser_extensions_enabled = definition.browser_extensions_enabled;
  plan.use_https_scheme = definition.use_https_scheme;
  if (definition.background_color) {
    const auto& c = *definition.background_color;
    plan.background_color = Rgba{c.red, c.green, c.blue, c.alpha};
  }
  plan.javascript_disabled = definition.javascript_disabled;
  plan.data_directory = definition.data_directory;
  // Styles other than kFluentOverlay fall back to the default scroll bars.
  plan.scroll_bar_style = definition.scroll_bar_style == ScrollBarStyle::kFluentOverlay
                              ? ScrollBars::kFluentOverlay
                              : ScrollBars::kDefault;
  plan.general_autofill_enabled = definition.general_autofill_enabled;
  return plan;
}

}  // namespace quillmere
