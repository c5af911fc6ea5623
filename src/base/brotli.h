#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"

namespace quillmere {

// Decodes one complete Brotli stream (RFC 7932) into a fresh buffer whose initial capacity is
// the compressed length. Corrupt input, a stream that ends early and bytes after the end of
// the stream are errors.
Result<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> compressed);

}  // namespace quillmere
