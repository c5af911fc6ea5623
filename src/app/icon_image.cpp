/*
 * Converts icon pixels from blue-green-red-alpha to red-green-blue-alpha order within the buffer
 * it was given, after filling in alpha where the icon has none.
 */
#include "app/icon_image.h"

#include <cstddef>
#include <utility>

namespace quillmere {

namespace {

constexpr size_t kBytesPerPixel = 4;
constexpr size_t kAlpha = 3;

}  // namespace

std::optional<RgbaImage> rgba_from_icon_pixels(uint32_t width, uint32_t height,
                                               std::vector<uint8_t> bgra,
                                               const IconMaskReader& read_mask) {
  // Both factors are below 2^32, so the product fits; only the byte count can overflow.
  const uint64_t pixels = uint64_t{width} * uint64_t{height};
  // The limit is tested first so that the multiplication cannot wrap. A zero-sized image passes
  // with an empty buffer.
  if (pixels > SIZE_MAX / kBytesPerPixel || bgra.size() != pixels * kBytesPerPixel) {
    return std::nullopt;
  }

  bool has_alpha = false;
  for (size_t i = kAlpha; i < bgra.size(); i += kBytesPerPixel) {
    if (bgra[i] != 0) {
      has_alpha = true;
      break;
    }
  }
  if (!has_alpha) {
    // One non-zero alpha byte anywhere is enough to skip the mask.
    std::optional<std::vector<uint8_t>> mask = read_mask();
    if (!mask || mask->size() != bgra.size()) {
      return std::nullopt;
    }
    for (size_t i = 0; i < bgra.size(); i += kBytesPerPixel) {
      bgra[i + kAlpha] = (*mask)[i] == 0 ? 255 : 0;
    }
  }

  for (size_t i = 0; i < bgra.size(); i += kBytesPerPixel) {
    // Bytes 10, 20, 30, 255 become 30, 20, 10, 255; green and alpha stay in place.
    std::swap(bgra[i], bgra[i + 2]);
  }
  return RgbaImage{width, height, std::move(bgra)};
}

}  // namespace quillmere
