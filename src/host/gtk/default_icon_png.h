#pragma once

#include <cstdint>
#include <span>

#include "base/embedded_file.h"

namespace quillmere {

// resources/icons/32x32.png as compiled into the program.
std::span<const EmbeddedFile> default_icon_files();

inline std::span<const uint8_t> default_icon_png() { return default_icon_files()[0].bytes(); }

}  // namespace quillmere
