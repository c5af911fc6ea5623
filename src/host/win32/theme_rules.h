#pragma once

// How a window's theme is decided on Windows and how its title bar is told. Pure: the
// registry, the system queries and the OS build come in as values.

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/webview/webview.h"

namespace quillmere {

// The current user's app theme, as the system's settings say it.
struct SystemThemeInputs {
  std::optional<std::uint32_t> apps_use_light_theme;  // none: the value cannot be read
  bool system_prefers_dark = false;  // the system's own dark-mode query, when asked
  bool high_contrast = false;
};

// High contrast is always light; AppsUseLightTheme 0 is dark and any other value light;
// without the value the system's own query decides.
ColourScheme resolve_system_theme(const SystemThemeInputs& inputs);

struct OsVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  friend bool operator==(const OsVersion&, const OsVersion&) = default;
};

// How a window's title bar is made dark or light on a given Windows.
enum class DarkFrameMethod {
  kNone,                    // the system has no dark window frames
  kWindowProperty,          // the "UseImmersiveDarkModeColors" window property
  kDwmAttributeBefore20H1,  // DWM attribute 19
  kDwmAttribute,            // DWM attribute 20, DWMWA_USE_IMMERSIVE_DARK_MODE
};

DarkFrameMethod dark_frame_method(const OsVersion& version);

// Whether the system's own dark-mode query (uxtheme's ShouldAppsUseDarkMode, exported by
// ordinal only) exists: from Windows 10 build 17763 on. Before that the ordinal may name
// another function, so it must not be called.
bool has_dark_mode_query(const OsVersion& version);

// The DWM attribute number of a method that uses one; 0 for the others.
std::uint32_t dark_frame_dwm_attribute(DarkFrameMethod method);

inline constexpr std::wstring_view kDarkModeWindowProperty = L"UseImmersiveDarkModeColors";

// WM_SETTINGCHANGE's area name when the app theme changes.
inline constexpr std::wstring_view kThemeSettingArea = L"ImmersiveColorSet";

// Whether a WM_SETTINGCHANGE may have changed the theme: the app theme's area, or a change
// of the high contrast setting (SPI_SETHIGHCONTRAST).
bool is_theme_setting_change(std::uint32_t action, std::wstring_view area);

}  // namespace quillmere
