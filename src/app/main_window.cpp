/*
 * Builds the definition of the program's single window and wraps it in the application settings;
 * an address that does not parse fails both functions.
 */
#include "app/main_window.h"

#include <utility>

namespace quillmere {

Result<WindowDefinition> main_window_definition() {
  WindowDefinition definition;
  auto url = parse_url(kWebApplicationAddress);
  if (!url) return fail("the main window's address does not parse: " + url.error().message);
  definition.url.kind = WindowAddress::Kind::kExternal;
  definition.url.url = std::move(*url);
  // The path belongs to kBundlePath addresses only.
  definition.url.path.clear();
  definition.title = kMainWindowTitle;
  definition.width = 1100;
  definition.height = 750;
  definition.min_width = 360;
  definition.min_height = 400;
  // Opaque; members not assigned here keep WindowDefinition's defaults.
  definition.background_color = Colour{16, 20, 36, 255};
  return definition;
}

Result<AppSettings> app_settings() {
  auto main = main_window_definition();
  if (!main) return fail(std::move(main.error()));
  AppSettings settings;
  settings.windows.push_back(std::move(*main));
  return settings;
}

}  // namespace quillmere
