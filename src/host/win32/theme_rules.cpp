#include "host/win32/theme_rules.h"

#include <windows.h>

namespace quillmere {

namespace {

// Windows 10 1809 brought dark title bars; 20H1 renumbered the DWM attribute.
constexpr std::uint32_t kFirstDwmDarkModeBuild = 17763;
constexpr std::uint32_t kFirstDwmAttribute20Build = 18986;
constexpr std::uint32_t kDwmAttributeBefore20H1 = 19;
constexpr std::uint32_t kDwmAttributeUseImmersiveDarkMode = 20;

}  // namespace

ColourScheme resolve_system_theme(const SystemThemeInputs& inputs) {
  if (inputs.high_contrast) return ColourScheme::kLight;
  if (inputs.apps_use_light_theme) {
    return *inputs.apps_use_light_theme == 0 ? ColourScheme::kDark : ColourScheme::kLight;
  }
  return inputs.system_prefers_dark ? ColourScheme::kDark : ColourScheme::kLight;
}

DarkFrameMethod dark_frame_method(const OsVersion& version) {
  if (version.major < 10) return DarkFrameMethod::kNone;
  if (version.build < kFirstDwmDarkModeBuild) return DarkFrameMethod::kWindowProperty;
  if (version.build < kFirstDwmAttribute20Build) return DarkFrameMethod::kDwmAttributeBefore20H1;
  return DarkFrameMethod::kDwmAttribute;
}

bool has_dark_mode_query(const OsVersion& version) {
  return version.major > 10 || (version.major == 10 && version.build >= kFirstDwmDarkModeBuild);
}

std::uint32_t dark_frame_dwm_attribute(DarkFrameMethod method) {
  switch (method) {
    case DarkFrameMethod::kDwmAttributeBefore20H1:
      return kDwmAttributeBefore20H1;
    case DarkFrameMethod::kDwmAttribute:
      return kDwmAttributeUseImmersiveDarkMode;
    case DarkFrameMethod::kNone:
    case DarkFrameMethod::kWindowProperty:
      break;
  }
  return 0;
}

bool is_theme_setting_change(std::uint32_t action, std::wstring_view area) {
  return area == kThemeSettingArea || action == SPI_SETHIGHCONTRAST;
}

}  // namespace quillmere
