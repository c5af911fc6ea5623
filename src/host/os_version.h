#pragma once

// The running Windows version and the rules that depend on it.

#include <cstdint>

namespace quillmere {

// Zero on systems other than Windows.
struct OsVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  friend bool operator==(const OsVersion&, const OsVersion&) = default;
};

bool is_windows_7(const OsVersion& version);

// How a window's title bar is turned dark.
enum class DarkTitleBar {
  kUnsupported,                // before Windows 10, and on other systems
  kWindowProperty,             // the window property "UseImmersiveDarkModeColors"
  kImmersiveDarkModeBefore20,  // the window manager's attribute 19
  kImmersiveDarkMode,          // the window manager's attribute 20
};

DarkTitleBar dark_title_bar(const OsVersion& version);

}  // namespace quillmere
