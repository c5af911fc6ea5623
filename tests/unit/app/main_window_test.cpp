#include "app/main_window.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(MainWindow, DiffersFromTheDefaultsInSevenFields) {
  const WindowDefinition main = main_window_definition();
  const WindowDefinition defaults;
  EXPECT_EQ(main.url.kind, WindowAddress::Kind::kExternal);
  EXPECT_EQ(main.url.url.scheme, "https");
  EXPECT_EQ(main.url.url.host, "app.quillmere.org");
  EXPECT_EQ(main.url.url.path, "/");
  EXPECT_EQ(main.url.url.query, "desktop=1");
  EXPECT_EQ(main.title, "A/L Quillmere");
  EXPECT_EQ(main.width, 1100);
  EXPECT_EQ(main.height, 750);
  EXPECT_EQ(main.min_width, 360);
  EXPECT_EQ(main.min_height, 400);
  EXPECT_EQ(main.background_color, (Colour{16, 20, 36, 255}));

  // Every other field keeps its default: compare the rest by copying the seven over.
  WindowDefinition rest = main;
  rest.url = defaults.url;
  rest.title = defaults.title;
  rest.width = defaults.width;
  rest.height = defaults.height;
  rest.min_width = defaults.min_width;
  rest.min_height = defaults.min_height;
  rest.background_color = defaults.background_color;
  EXPECT_EQ(rest.label, "main");
  EXPECT_TRUE(rest.create);
  EXPECT_EQ(rest.url.path, "index.html");
  EXPECT_FALSE(rest.x || rest.y || rest.max_width || rest.max_height || rest.theme ||
               rest.devtools || rest.background_throttling || rest.user_agent);
  EXPECT_TRUE(rest.decorations && rest.resizable && rest.maximizable && rest.minimizable &&
              rest.closable && rest.visible && rest.focus && rest.focusable && rest.shadow &&
              rest.drag_drop_enabled && rest.general_autofill_enabled);
  EXPECT_FALSE(rest.center || rest.fullscreen || rest.transparent || rest.maximized ||
               rest.always_on_top || rest.always_on_bottom || rest.skip_taskbar ||
               rest.content_protected || rest.incognito || rest.zoom_hotkeys_enabled ||
               rest.use_https_scheme || rest.javascript_disabled);
}

TEST(MainWindow, AppSettingsHoldOnlyTheMainWindow) {
  const AppSettings settings = app_settings();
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
