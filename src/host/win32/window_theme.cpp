/*
 * Reads the system settings that decide between light and dark, and applies a theme to a window's
 * title bar. Functions that may be absent are looked up at run time through system_function, and a
 * failed lookup is tolerated.
 */
#include "host/win32/window_theme.h"

#include "host/win32/system_function.h"

namespace quillmere {

namespace {

// uxtheme exports the dark-mode query by ordinal only.
constexpr WORD kShouldAppsUseDarkModeOrdinal = 132;
using ShouldAppsUseDarkModeFn = BOOL(WINAPI*)();
using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// A missing value and one of another type both give nothing, because RRF_RT_REG_DWORD restricts
// the type.
std::optional<std::uint32_t> read_dword(const ThemeRegistryLocation& location) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(location.root, location.key, location.value, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

bool system_prefers_dark() {
  auto query = system_function<ShouldAppsUseDarkModeFn>(
      L"uxtheme.dll", MAKEINTRESOURCEA(kShouldAppsUseDarkModeOrdinal));
  return query != nullptr && query() != FALSE;
}

bool high_contrast_on() {
  HIGHCONTRASTW contrast{};
  // Windows checks the structure's size, so it must be set before the call.
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

SystemThemeInputs read_system_theme_inputs(const OsVersion& version,
                                           const ThemeRegistryLocation& location) {
  SystemThemeInputs inputs;
  inputs.apps_use_light_theme = read_dword(location);
  // The test is for presence, not for the number: a stored 0 is an answer too and keeps the query
  // from running.
  if (!inputs.apps_use_light_theme && has_dark_mode_query(version)) {
    inputs.system_prefers_dark = system_prefers_dark();
  }
  inputs.high_contrast = high_contrast_on();
  return inputs;
}

void apply_frame_theme(HWND window, ColourScheme theme, DarkTitleBar way) {
  // Kept as a BOOL because its address and size are passed to DwmSetWindowAttribute, which reads
  // four bytes here.
  const BOOL dark = theme == ColourScheme::kDark ? TRUE : FALSE;
  switch (way) {
    case DarkTitleBar::kUnsupported:
      // Nothing was changed, so the frame is not redrawn either.
      return;
    case DarkTitleBar::kWindowProperty:
      SetPropW(window, kDarkModeWindowProperty.data(),
               reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dark)));
      break;
    case DarkTitleBar::kImmersiveDarkModeBefore20:
    case DarkTitleBar::kImmersiveDarkMode:
      if (auto set_attribute =
              system_function<DwmSetWindowAttributeFn>(L"dwmapi.dll", "DwmSetWindowAttribute")) {
        set_attribute(window, dark_title_bar_attribute(way), &dark, sizeof(dark));
      }
      break;
  }
  // The title bar keeps its old colours until the frame is drawn again.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quillmere
