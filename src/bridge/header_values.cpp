/*
 * Checks header values and reads decimal ones, refusing a value as a whole rather than using part
 * of it.
 */
#include "bridge/header_values.h"

#include <charconv>

namespace quillmere {

bool is_header_text(std::string_view value) {
  for (const char c : value) {
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return false;
  }
  return true;
}

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text, bool allow_plus) {
  if (allow_plus && text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "4294967296" overflows and sets ec, while "12x" stops early at the x; both give no number.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace quillmere
