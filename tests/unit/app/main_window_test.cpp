/*
 * Starts from the spelled-out defaults, changes the fields in which the main window should differ,
 * and compares whole definitions, so an unexpected difference elsewhere in the definition fails
 * the test too. A second test checks the application settings, which must hold that one window and
 * leave the optional features unset.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include "window_definition_defaults.h"

namespace quillmere {
namespace {

TEST(MainWindow, IsTheDefaultsWithSevenFieldsSet) {
  WindowDefinition expected = testing::spelled_out_defaults();
  expected.url.kind = WindowAddress::Kind::kExternal;
  expected.url.url = Url{.href = "https://app.quillmere.org/?desktop=1",
                         .scheme = "https",
                         .host = "app.quillmere.org",
                         .host_type = HostType::kDomain,
                         .path = "/",
                         .query = "desktop=1"};
  expected.url.path = "";
  expected.title = "A/L Quillmere";
  expected.width = 1100;
  expected.height = 750;
  expected.min_width = 360;
  expected.min_height = 400;
  expected.background_color = Colour{16, 20, 36, 255};
  EXPECT_TRUE(main_window_definition().value() == expected);
}

TEST(MainWindow, AppSettingsHoldOnlyTheMainWindow) {
  const AppSettings settings = app_settings().value();
  // The assertion ends the test on another count, because the next two lines index the first
  // window.
  ASSERT_EQ(settings.windows.size(), 1u);
  EXPECT_EQ(settings.windows[0].label, "main");
  EXPECT_EQ(settings.windows[0].title, "A/L Quillmere");
  EXPECT_FALSE(settings.global_page_object);
  EXPECT_FALSE(settings.tray_icon);
  EXPECT_EQ(settings.frontend_dist, "../dist");
  EXPECT_FALSE(settings.dev_url);
  EXPECT_FALSE(settings.plugin_settings);
}

}  // namespace
}  // namespace quillmere
