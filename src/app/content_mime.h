#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quillmere {

// The MIME type of served content: a few extensions decide at once, then the sniffed type
// (unless plain text), then a last extension table; everything else is "text/html".
std::string content_mime_type(std::span<const std::uint8_t> bytes, std::string_view path);

}  // namespace quillmere
