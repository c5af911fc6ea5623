#include "host/gtk/default_icon_loader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstring>

#include "host/gtk/default_icon_png.h"

namespace quillmere {

namespace {

std::optional<RgbaImage> rgba_from_pixbuf(GdkPixbuf* decoded) {
  // Images without alpha get an opaque one, so every pixel is red, green, blue, alpha.
  GdkPixbuf* pixbuf = gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
  if (pixbuf == nullptr) {
    return std::nullopt;
  }
  std::optional<RgbaImage> image;
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && gdk_pixbuf_get_n_channels(pixbuf) == 4 &&
      width > 0 && height > 0) {
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* rows = gdk_pixbuf_read_pixels(pixbuf);
    image = RgbaImage{static_cast<uint32_t>(width), static_cast<uint32_t>(height), {}};
    image->rgba.resize(row_bytes * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
      std::memcpy(image->rgba.data() + y * row_bytes, rows + y * stride, row_bytes);
    }
  }
  g_object_unref(pixbuf);
  return image;
}

}  // namespace

std::optional<RgbaImage> load_default_window_icon() {
  const std::span<const uint8_t> png = default_icon_png();
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) {
    return std::nullopt;
  }
  std::optional<RgbaImage> image;
  // A failed write closes the loader itself, so close is called only after a good one.
  const bool complete = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) &&
                        gdk_pixbuf_loader_close(loader, nullptr);
  if (complete) {
    if (GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader)) {  // owned by the loader
      image = rgba_from_pixbuf(decoded);
    }
  }
  g_object_unref(loader);
  return image;
}

}  // namespace quillmere
