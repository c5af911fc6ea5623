#pragma once

// The system's app theme as Windows stores it, and a window's title bar in a theme.

#include <windows.h>

#include "host/win32/theme_rules.h"

namespace quillmere {

// Where the current user's app theme is kept (under HKEY_CURRENT_USER).
struct ThemeRegistryLocation {
  HKEY root = HKEY_CURRENT_USER;
  const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  const wchar_t* value = L"AppsUseLightTheme";
};

// Reads AppsUseLightTheme, high contrast and, only when the value cannot be read, the
// system's own dark-mode query where this Windows has it.
SystemThemeInputs read_system_theme_inputs(const OsVersion& version,
                                           const ThemeRegistryLocation& location = {});

// Makes the window's title bar dark or light the given way, then has the frame repainted.
void apply_frame_theme(HWND window, ColourScheme theme, DarkTitleBar way);

}  // namespace quillmere
