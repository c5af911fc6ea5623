#include "app/main_window.h"

#include <cstdio>
#include <cstdlib>

namespace quillmere {

WindowDefinition main_window_definition() {
  WindowDefinition definition;
  auto url = parse_url(kWebApplicationAddress);
  if (!url) {
    // A constant that does not parse is a build fault, not a run-time condition.
    std::fprintf(stderr, "main window address does not parse: %s\n", url.error().c_str());
    std::abort();
  }
  definition.url.kind = WindowAddress::Kind::kExternal;
  definition.url.url = std::move(*url);
  definition.url.path.clear();
  definition.title = kMainWindowTitle;
  definition.width = 1100;
  definition.height = 750;
  definition.min_width = 360;
  definition.min_height = 400;
  definition.background_color = Colour{16, 20, 36, 255};
  return definition;
}

AppSettings app_settings() {
  AppSettings settings;
  settings.windows.push_back(main_window_definition());
  return settings;
}

}  // namespace quillmere
