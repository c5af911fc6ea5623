/*
 * Checks how plan_window turns a WindowDefinition into the WindowPlan of concrete values that
 * describes the native window. The first test pins the result for the program's real main window.
 * The others start from a default definition, change one field at a time and plan again, so each
 * expectation shows the effect of a single setting.
 */
#include "host/window_plan.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/window_definition.h"

namespace quillmere {
namespace {

TEST(WindowPlan, MainWindow) {
  const WindowPlan plan = plan_window(main_window_definition().value());
  EXPECT_EQ(plan.label, "main");
  EXPECT_TRUE(plan.create);
  EXPECT_EQ(plan.start_address, "https://app.quillmere.org/?desktop=1");
  EXPECT_EQ(plan.title, "A/L Quillmere");
  EXPECT_EQ(plan.width, 1100);
  EXPECT_EQ(plan.height, 750);
  EXPECT_EQ(plan.min_width, 360);
  EXPECT_EQ(plan.min_height, 400);
  // An absent limit stays nullopt instead of becoming 0, so "no maximum" cannot be confused with a
  // maximum of zero.
  EXPECT_EQ(plan.max_width, std::nullopt);
  EXPECT_EQ(plan.background_color, (Rgba{16, 20, 36, 255}));
  EXPECT_EQ(plan.theme, std::nullopt);
  EXPECT_FALSE(plan.center);
  EXPECT_FALSE(plan.prevent_overflow.has_value());
  EXPECT_TRUE(plan.visible && plan.focus && plan.resizable && plan.decorations);
  EXPECT_TRUE(plan.drag_drop_enabled);
  EXPECT_TRUE(plan.general_autofill_enabled);
  // Fails as soon as one of the three is on, but the failure does not tell which.
  EXPECT_FALSE(plan.zoom_hotkeys_enabled || plan.incognito || plan.transparent);
  EXPECT_FALSE(plan.additional_browser_args || plan.proxy_url || plan.user_agent ||
               plan.data_directory);
}

TEST(WindowPlan, BundlePathsOpenUnderTheLocalOrigin) {
  WindowDefinition definition;
#ifdef _WIN32
  EXPECT_EQ(plan_window(definition).start_address, "http://shell.localhost/index.html");
  definition.use_https_scheme = true;
  EXPECT_EQ(plan_window(definition).start_address, "https://shell.localhost/index.html");
#else
  EXPECT_EQ(plan_window(definition).start_address, "shell://localhost/index.html");
#endif
}

TEST(WindowPlan, OverflowRuleAndTheme) {
  WindowDefinition definition;
  // The rule holds either a bool or a margin: false plans the same as no rule, true plans a margin
  // of zero, and {30, 40} passes its height of 40 on.
  definition.prevent_overflow = OverflowRule{false};
  EXPECT_FALSE(plan_window(definition).prevent_overflow.has_value());
  definition.prevent_overflow = OverflowRule{true};
  ASSERT_TRUE(plan_window(definition).prevent_overflow.has_value());
  EXPECT_EQ(plan_window(definition).prevent_overflow->width, 0u);
  definition.prevent_overflow = OverflowRule{OverflowMargin{30, 40}};
  EXPECT_EQ(plan_window(definition).prevent_overflow->height, 40u);
  definition.theme = Theme::kDark;
  EXPECT_EQ(plan_window(definition).theme, ColourScheme::kDark);
  definition.scroll_bar_style = ScrollBarStyle::kFluentOverlay;
  EXPECT_EQ(plan_window(definition).scroll_bar_style, ScrollBars::kFluentOverlay);
}

}  // namespace
}  // namespace quillmere
