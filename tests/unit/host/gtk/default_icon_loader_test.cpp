/*
 * Loads the default window icon and, once it is known to exist, compares it with the pixel
 * fixture.
 */
#include "host/gtk/default_icon_loader.h"

#include <gtest/gtest.h>

#include "fixtures/icon_32_pixels.h"

namespace quillmere {
namespace {

TEST(DefaultIconLoader, DecodesTheEmbedded32PixelIcon) {
  auto icon = load_default_window_icon();
  ASSERT_TRUE(icon);
  testing_fixtures::expect_icon_32_pixels(*icon);
}

}  // namespace
}  // namespace quillmere
