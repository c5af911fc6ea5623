#pragma once

// How the system theme is read on Windows and how a title bar is told to be dark. Pure: the
// registry, the system queries and the OS build come in as values. Which way a title bar is
// darkened on a given build is the host's decision (dark_title_bar in host/os_version.h).

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/os_version.h"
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

// Whether the system's own dark-mode query (uxtheme's ShouldAppsUseDarkMode, exported by
// ordinal only) exists: from Windows 10 build 17763 on. Before that the ordinal may name
// another function, so it must not be called.
bool has_dark_mode_query(const OsVersion& version);

// The window manager attribute number of a way that uses one; 0 for the others.
std::uint32_t dark_title_bar_attribute(DarkTitleBar way);

inline constexpr std::wstring_view kDarkModeWindowProperty = L"UseImmersiveDarkModeColors";

// WM_SETTINGCHANGE's area name when the app theme changes.
inline constexpr std::wstring_view kThemeSettingArea = L"ImmersiveColorSet";

// Whether a WM_SETTINGCHANGE may have changed the theme: the app theme's area, or a change
// of the high contrast setting (SPI_SETHIGHCONTRAST).
bool is_theme_setting_change(std::uint32_t action, std::wstring_view area);

}  // namespace quillmere
