/*
 * Checks how a Windows version number decides the method for a dark title bar, and which versions
 * count as Windows 7. The tables put builds on both sides of a limit next to each other, so moving
 * a limit by one build fails a row.
 */
#include "host/os_version.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(OsVersion, DarkTitleBarByBuild) {
  struct Case {
    OsVersion version;
    DarkTitleBar expected;
  };
  // The limits lie at builds 17763 and 18986: 17762 still uses the window property and 18985 still
  // the earlier attribute.
  const Case cases[] = {
      {{0, 0, 0}, DarkTitleBar::kUnsupported},  // not Windows
      {{6, 1, 7601}, DarkTitleBar::kUnsupported},
      {{6, 3, 9600}, DarkTitleBar::kUnsupported},
      {{10, 0, 17134}, DarkTitleBar::kWindowProperty},
      {{10, 0, 17762}, DarkTitleBar::kWindowProperty},
      {{10, 0, 17763}, DarkTitleBar::kImmersiveDarkModeBefore20},
      {{10, 0, 18985}, DarkTitleBar::kImmersiveDarkModeBefore20},
      {{10, 0, 18986}, DarkTitleBar::kImmersiveDarkMode},
      {{10, 0, 22631}, DarkTitleBar::kImmersiveDarkMode},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dark_title_bar(c.version), c.expected) << c.version.major << "." << c.version.build;
  }
}

// Major and minor decide and the build does not: 7600 and 7601 both match, while 6.0 and 6.2 do
// not.
TEST(OsVersion, WindowsSevenIsSixOne) {
  EXPECT_TRUE(is_windows_7({6, 1, 7601}));
  EXPECT_TRUE(is_windows_7({6, 1, 7600}));
  EXPECT_FALSE(is_windows_7({6, 2, 9200}));
  EXPECT_FALSE(is_windows_7({6, 0, 6002}));
  EXPECT_FALSE(is_windows_7({10, 0, 19045}));
  EXPECT_FALSE(is_windows_7({}));
}

}  // namespace
}  // namespace quillmere
