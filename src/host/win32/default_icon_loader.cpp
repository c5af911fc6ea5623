#include "host/win32/default_icon_loader.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillmere {

namespace {

constexpr WORD kApplicationIconId = 32512;
constexpr int kFallbackIconSize = 32;

// Everything the icon holds, released in one place whichever step fails.
struct LoadedIcon {
  HICON icon = nullptr;
  ICONINFO info{};
  HDC dc = nullptr;

  LoadedIcon() = default;
  LoadedIcon(const LoadedIcon&) = delete;
  LoadedIcon& operator=(const LoadedIcon&) = delete;
  ~LoadedIcon() {
    if (dc != nullptr) DeleteDC(dc);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (icon != nullptr) DestroyIcon(icon);
  }
};

int icon_metric(int index) {
  const int value = GetSystemMetrics(index);
  return value > 0 ? value : kFallbackIconSize;
}

// Reads a bitmap as width x height pixels of 32 bits (blue, green, red, alpha), rows top to
// bottom. A bitmap that yields fewer rows than asked for counts as unreadable.
std::optional<std::vector<uint8_t>> read_pixels(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // negative: top-down rows
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const int rows =
      GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
  if (rows < height) {
    return std::nullopt;
  }
  return pixels;
}

}  // namespace

std::optional<RgbaImage> load_default_window_icon() {
  const int width = icon_metric(SM_CXICON);
  const int height = icon_metric(SM_CYICON);

  LoadedIcon loaded;
  loaded.icon =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIconId),
                                    IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
  if (loaded.icon == nullptr || !GetIconInfo(loaded.icon, &loaded.info)) {
    return std::nullopt;
  }
  // Monochrome icons have only a mask; they are not supported.
  if (loaded.info.hbmColor == nullptr) {
    return std::nullopt;
  }
  loaded.dc = CreateCompatibleDC(nullptr);
  if (loaded.dc == nullptr) {
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> colour =
      read_pixels(loaded.dc, loaded.info.hbmColor, width, height);
  if (!colour) {
    return std::nullopt;
  }
  return rgba_from_icon_pixels(
      static_cast<uint32_t>(width), static_cast<uint32_t>(height), std::move(*colour),
      [&] { return read_pixels(loaded.dc, loaded.info.hbmMask, width, height); });
}

}  // namespace quillmere
