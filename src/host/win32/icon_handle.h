#pragma once

// A Windows icon made from RGBA pixels.

#include <windows.h>

#include "app/icon_image.h"

namespace quillmere {

// Owns an HICON; destroys it when it goes.
class IconHandle {
 public:
  IconHandle() = default;
  explicit IconHandle(HICON icon) : icon_(icon) {}
  ~IconHandle();
  IconHandle(IconHandle&& other) noexcept;
  IconHandle& operator=(IconHandle&& other) noexcept;
  IconHandle(const IconHandle&) = delete;
  IconHandle& operator=(const IconHandle&) = delete;

  HICON get() const { return icon_; }
  explicit operator bool() const { return icon_ != nullptr; }

 private:
  HICON icon_ = nullptr;
};

// An icon with the image's pixels and alpha; empty for an image without pixels or when
// Windows cannot make it.
IconHandle icon_from_rgba(const RgbaImage& image);

}  // namespace quillmere
