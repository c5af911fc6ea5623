#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace quillmere {

// Z85 (ZeroMQ RFC 32): each 4-byte group, read big-endian, becomes 5 characters of the Z85
// alphabet. The length must be a multiple of 4.
Result<std::string> z85_encode(std::span<const std::uint8_t> bytes);

// The inverse: the length must be a multiple of 5, every character must be in the alphabet
// and every group must denote a value that fits in 4 bytes.
Result<std::vector<std::uint8_t>> z85_decode(std::string_view text);

}  // namespace quillmere
