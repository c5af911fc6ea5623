#pragma once

#include <cstdint>
#include <span>

namespace quillmere {

// resources/icons/32x32.png, embedded by the build (default_icon_png.cpp is generated).
std::span<const uint8_t> default_icon_png();

}  // namespace quillmere
