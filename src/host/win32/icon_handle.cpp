/*
 * Turns RGBA bytes into a Windows icon and owns the resulting handle. icon_from_rgba copies the
 * pixels into a 32-bit bitmap, pairs it with a mask and passes the finished icon to an IconHandle,
 * which destroys it.
 */
#include "host/win32/icon_handle.h"

#include <cstring>
#include <utility>
#include <vector>

namespace quillmere {

IconHandle::~IconHandle() {
  if (icon_ != nullptr) DestroyIcon(icon_);
}

IconHandle::IconHandle(IconHandle&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}

IconHandle& IconHandle::operator=(IconHandle&& other) noexcept {
  // Without this test a self-move would destroy the icon and then keep its dead handle.
  if (this != &other) {
    if (icon_ != nullptr) DestroyIcon(icon_);
    icon_ = std::exchange(other.icon_, nullptr);
  }
  return *this;
}

IconHandle icon_from_rgba(const RgbaImage& image) {
  const std::size_t pixel_count = std::size_t{image.width} * image.height;
  // A 16 x 16 image needs 16 * 16 * 4 = 1024 bytes; a shorter buffer is turned away here, before
  // the copy loop could read past its end.
  if (pixel_count == 0 || image.rgba.size() < pixel_count * 4) return {};

  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = static_cast<LONG>(image.width);
  header.bV5Height = -static_cast<LONG>(image.height);  // rows top to bottom
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;

  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return {};
  auto* out = static_cast<std::uint8_t*>(bits);
  for (std::size_t i = 0; i < pixel_count; ++i) {
    // The masks above put blue in the lowest byte, so red and blue change places: bytes 10 20 30
    // FF are stored as 30 20 10 FF.
    out[i * 4 + 0] = image.rgba[i * 4 + 2];
    out[i * 4 + 1] = image.rgba[i * 4 + 1];
    out[i * 4 + 2] = image.rgba[i * 4 + 0];
    out[i * 4 + 3] = image.rgba[i * 4 + 3];
  }
  // The alpha channel decides transparency; the mask only has to exist.
  const std::vector<std::uint8_t> clear_mask(
      std::size_t{(image.width + 15) / 16 * 2} * image.height, 0);
  // CreateBitmap expects rows padded to 16 bits: at width 17 a row takes (17 + 15) / 16 * 2 = 4
  // bytes.
  HBITMAP mask = CreateBitmap(static_cast<int>(image.width), static_cast<int>(image.height), 1, 1,
                              clear_mask.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it succeeded.
  if (mask != nullptr) DeleteObject(mask);
  DeleteObject(colour);
  return IconHandle(icon);
}

}  // namespace quillmere
