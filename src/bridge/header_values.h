#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere {

// A header value that reads as text: only visible ASCII (space included) and tabs.
bool is_header_text(std::string_view value);

// A decimal number from 0 to 4294967295, digits only (a leading "+" when `allow_plus`).
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text, bool allow_plus = false);

}  // namespace quillmere
