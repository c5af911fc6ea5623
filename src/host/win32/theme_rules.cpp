/*
 * Holds the decisions behind light and dark theming as functions of their arguments alone, with no
 * system calls and no stored state.
 */
#include "host/win32/theme_rules.h"

#include <windows.h>

namespace quillmere {

namespace {

// uxtheme's dark-mode query came with Windows 10 1809.
constexpr std::uint32_t kFirstDarkModeQueryBuild = 17763;
// 20H1 renumbered the window manager attribute.
constexpr std::uint32_t kDwmAttributeBefore20H1 = 19;
constexpr std::uint32_t kDwmAttributeUseImmersiveDarkMode = 20;

}  // namespace

ColourScheme resolve_system_theme(const SystemThemeInputs& inputs) {
  if (inputs.high_contrast) return ColourScheme::kLight;
  // Tests presence, not value: a stored 0 means dark, while a missing value falls through to
  // system_prefers_dark.
  if (inputs.apps_use_light_theme) {
    return *inputs.apps_use_light_theme == 0 ? ColourScheme::kDark : ColourScheme::kLight;
  }
  return inputs.system_prefers_dark ? ColourScheme::kDark : ColourScheme::kLight;
}

bool has_dark_mode_query(const OsVersion& version) {
  // The build counts only within major version 10: build 17134 gives false and 17763 true, while
  // major 6 is false whatever its build.
  return version.major > 10 || (version.major == 10 && version.build >= kFirstDarkModeQueryBuild);
}

std::uint32_t dark_title_bar_attribute(DarkTitleBar way) {
  switch (way) {
    case DarkTitleBar::kImmersiveDarkModeBefore20:
      return kDwmAttributeBefore20H1;
    case DarkTitleBar::kImmersiveDarkMode:
      return kDwmAttributeUseImmersiveDarkMode;
    case DarkTitleBar::kUnsupported:
    case DarkTitleBar::kWindowProperty:
      break;
  }
  return 0;
}

bool is_theme_setting_change(std::uint32_t action, std::wstring_view area) {
  return area == kThemeSettingArea || action == SPI_SETHIGHCONTRAST;
}

}  // namespace quillmere
