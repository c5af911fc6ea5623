/*
 * Compares version numbers to recognise one Windows release and to choose how a title bar is
 * darkened.
 */
#include "host/os_version.h"

namespace quillmere {

namespace {

constexpr std::uint32_t kFirstImmersiveAttributeBuild = 17763;
constexpr std::uint32_t kAttribute20Build = 18986;

}  // namespace

bool is_windows_7(const OsVersion& version) { return version.major == 6 && version.minor == 1; }

DarkTitleBar dark_title_bar(const OsVersion& version) {
  // An all-zero version also ends here. Beyond this, build 18362 gives kImmersiveDarkModeBefore20.
  if (version.major < 10) return DarkTitleBar::kUnsupported;
  if (version.build < kFirstImmersiveAttributeBuild) return DarkTitleBar::kWindowProperty;
  if (version.build < kAttribute20Build) return DarkTitleBar::kImmersiveDarkModeBefore20;
  return DarkTitleBar::kImmersiveDarkMode;
}

}  // namespace quillmere
