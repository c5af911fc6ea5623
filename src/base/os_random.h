#pragma once

#include <cstdint>
#include <span>

#include "base/error.h"

namespace quillmere {

// Fills `out` entirely with bytes from the operating system's random generator (getrandom on
// Linux, BCryptGenRandom with the system-preferred generator on Windows).
Result<void> fill_os_random(std::span<std::uint8_t> out);

}  // namespace quillmere
