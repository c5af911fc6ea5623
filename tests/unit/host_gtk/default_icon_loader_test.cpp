#include "host/gtk/default_icon_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillmere {
namespace {

using Rgba = std::array<uint8_t, 4>;

Rgba pixel_at(const RgbaImage& image, uint32_t x, uint32_t y) {
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

TEST(DefaultIconLoader, DecodesTheEmbedded32PixelIcon) {
  auto icon = load_default_window_icon();
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32u);
  EXPECT_EQ(icon->height, 32u);
  ASSERT_EQ(icon->rgba.size(), 32u * 32u * 4u);

  // Pixels of resources/icons/32x32.png: rows top to bottom, red first, alpha kept.
  struct Case {
    uint32_t x, y;
    Rgba rgba;
  };
  const Case cases[] = {
      {0, 0, {0x10, 0x14, 0x24, 0x00}},    // outside the rounded plate
      {31, 31, {0x10, 0x14, 0x24, 0x00}},  // outside the rounded plate
      {7, 0, {0x10, 0x14, 0x24, 10}},      // the plate's anti-aliased top edge
      {3, 16, {0x10, 0x14, 0x24, 0xFF}},   // plate, left of the ring
      {14, 6, {0xEE, 0xE8, 0xDA, 0xFF}},   // top of the ring
      {16, 16, {0xE2, 0xAA, 0x3E, 0xFF}},  // the feather
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
    EXPECT_EQ(pixel_at(*icon, c.x, c.y), c.rgba);
  }
}

}  // namespace
}  // namespace quillmere
