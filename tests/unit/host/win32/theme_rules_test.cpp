/*
 * Checks the pure rules behind light and dark mode with tables of inputs and expected answers. The
 * rules decide which theme the system has, which window manager attribute darkens a title bar,
 * from which Windows build the dark mode query exists, and which setting changes concern the
 * theme. No window or registry is needed.
 */
#include "host/win32/theme_rules.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

constexpr ColourScheme kDark = ColourScheme::kDark;
constexpr ColourScheme kLight = ColourScheme::kLight;

// High contrast is decided first, then the registry value, then the query. So {0u, true, true} is
// light although both the value and the query say dark, and {0u, false, false} is dark because the
// value beats the query.
TEST(ThemeRules, SystemThemeFromRegistryQueryAndHighContrast) {
  const struct {
    const char* name;
    SystemThemeInputs inputs;
    ColourScheme expected;
  } cases[] = {
      {"AppsUseLightTheme 0", {.apps_use_light_theme = 0u}, kDark},
      {"AppsUseLightTheme 1", {.apps_use_light_theme = 1u}, kLight},
      {"any other value is light", {.apps_use_light_theme = 7u}, kLight},
      {"the value wins over the query", {0u, false, false}, kDark},
      {"the value wins over the query (light)", {1u, true, false}, kLight},
      {"unreadable: the query says dark", {std::nullopt, true, false}, kDark},
      {"unreadable: the query says light", {std::nullopt, false, false}, kLight},
      {"high contrast is light", {0u, true, true}, kLight},
      {"high contrast without the value", {std::nullopt, true, true}, kLight},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(resolve_system_theme(test.inputs), test.expected) << test.name;
  }
}

// Zero stands for no attribute, for the two ways that do not go through the window manager.
TEST(ThemeRules, WindowManagerAttributeOfEachDarkTitleBarWay) {
  const struct {
    DarkTitleBar way;
    std::uint32_t attribute;
  } cases[] = {
      {DarkTitleBar::kUnsupported, 0},
      {DarkTitleBar::kWindowProperty, 0},
      {DarkTitleBar::kImmersiveDarkModeBefore20, 19},
      {DarkTitleBar::kImmersiveDarkMode, 20},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(dark_title_bar_attribute(test.way), test.attribute) << static_cast<int>(test.way);
  }
}

// The limit lies between builds 17762 and 17763 of Windows 10.
TEST(ThemeRules, TheDarkModeQueryIsAskedOnlyWhereItExists) {
  const struct {
    OsVersion version;
    bool exists;
  } cases[] = {
      {{6, 1, 7601}, false},   {{6, 3, 9600}, false},  {{10, 0, 17134}, false},
      {{10, 0, 17762}, false}, {{10, 0, 17763}, true}, {{10, 0, 22631}, true},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(has_dark_mode_query(test.version), test.exists) << test.version.build;
  }
}

TEST(ThemeRules, ThemeSettingChanges) {
  EXPECT_TRUE(is_theme_setting_change(0, L"ImmersiveColorSet"));
  EXPECT_TRUE(is_theme_setting_change(SPI_SETHIGHCONTRAST, L""));
  EXPECT_FALSE(is_theme_setting_change(0, L"Environment"));
  EXPECT_FALSE(is_theme_setting_change(SPI_SETWORKAREA, L""));
  // The name is compared with its exact case.
  EXPECT_FALSE(is_theme_setting_change(0, L"immersivecolorset"));
}

}  // namespace
}  // namespace quillmere
