#include "app/icon_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillmere {
namespace {

using Bytes = std::vector<uint8_t>;

// A mask reader that must not be asked: icons with alpha never read their mask.
std::optional<Bytes> unexpected_mask_read() {
  ADD_FAILURE() << "the mask was read although the colour bitmap has alpha";
  return std::nullopt;
}

TEST(IconImage, KeepsAlphaAndSwapsRedAndBlue) {
  // 2 x 1: one half-transparent pixel is enough to keep every alpha byte as it is.
  const Bytes bgra = {0x10, 0x20, 0x30, 0x00,  //
                      0x40, 0x50, 0x60, 0x80};
  auto image = rgba_from_icon_pixels(2, 1, bgra, unexpected_mask_read);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2u);
  EXPECT_EQ(image->height, 1u);
  EXPECT_EQ(image->rgba, (Bytes{0x30, 0x20, 0x10, 0x00,  //
                                0x60, 0x50, 0x40, 0x80}));
}

TEST(IconImage, RowsStayTopToBottom) {
  // 1 x 3, opaque: the row order of the colour bitmap is the row order of the image.
  const Bytes bgra = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255};
  auto image = rgba_from_icon_pixels(1, 3, bgra, unexpected_mask_read);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1u);
  EXPECT_EQ(image->height, 3u);
  EXPECT_EQ(image->rgba, (Bytes{3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255}));
}

TEST(IconImage, AllAlphaZeroTakesTransparencyFromMask) {
  struct Case {
    uint8_t mask_first_byte;
    uint8_t alpha;
  };
  // Only the first byte of a mask pixel counts: 0 is opaque, anything else transparent.
  const Case cases[] = {{0x00, 255}, {0xFF, 0}, {0x01, 0}, {0x80, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.mask_first_byte});
    int reads = 0;
    auto image = rgba_from_icon_pixels(1, 1, Bytes{0xAA, 0xBB, 0xCC, 0x00}, [&] {
      ++reads;
      return std::optional<Bytes>(Bytes{c.mask_first_byte, 0xFF, 0xFF, 0xFF});
    });
    ASSERT_TRUE(image);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(image->rgba, (Bytes{0xCC, 0xBB, 0xAA, c.alpha}));
  }
}

TEST(IconImage, MaskOtherBytesDoNotCount) {
  // 2 x 2 with a mask whose later bytes disagree with the first: the first byte decides.
  const Bytes bgra = {1, 2, 3, 0, 4,  5,  6,  0,  //
                      7, 8, 9, 0, 10, 11, 12, 0};
  const Bytes mask = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,  //
                      0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
  auto image = rgba_from_icon_pixels(2, 2, bgra, [&] { return std::optional<Bytes>(mask); });
  ASSERT_TRUE(image);
  EXPECT_EQ(image->rgba, (Bytes{3, 2, 1, 255, 6, 5, 4, 0,  //
                                9, 8, 7, 0, 12, 11, 10, 255}));
}

TEST(IconImage, FailsWhenTheMaskIsNeededButUnreadable) {
  const Bytes bgra = {1, 2, 3, 0};
  EXPECT_FALSE(rgba_from_icon_pixels(1, 1, bgra, [] { return std::optional<Bytes>(); }));
  // A mask with too few pixels, as when fewer rows than the height could be read.
  EXPECT_FALSE(rgba_from_icon_pixels(1, 1, bgra, [] { return std::optional<Bytes>(Bytes{}); }));
}

TEST(IconImage, FailsWhenTheColourPixelsDoNotMatchTheSize) {
  struct Case {
    uint32_t width;
    uint32_t height;
    size_t bytes;
  };
  const Case cases[] = {{2, 2, 12}, {2, 2, 20}, {1, 1, 3}, {0xFFFFFFFF, 0xFFFFFFFF, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.bytes);
    EXPECT_FALSE(
        rgba_from_icon_pixels(c.width, c.height, Bytes(c.bytes, 0xFF), unexpected_mask_read));
  }
}

}  // namespace
}  // namespace quillmere
