#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quillmere {

// An image with 4 bytes per pixel (red, green, blue, alpha), rows top to bottom.
struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;

  friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

// Reads an icon's mask bitmap as width x height pixels of 4 bytes each, rows top to bottom;
// nothing when the bitmap cannot be read.
using IconMaskReader = std::function<std::optional<std::vector<uint8_t>>()>;

// Turns the pixels read from an icon's colour bitmap (blue, green, red, alpha; rows top to
// bottom) into an RgbaImage. Icons without any alpha take their transparency from the mask,
// which is read only then: opaque where the mask pixel's first byte is 0. Nothing when a
// buffer does not hold exactly width x height pixels or the mask cannot be read.
std::optional<RgbaImage> rgba_from_icon_pixels(uint32_t width, uint32_t height,
                                               std::vector<uint8_t> bgra,
                                               const IconMaskReader& read_mask);

}  // namespace quillmere
