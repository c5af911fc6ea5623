#pragma once

// Hexadecimal digits as protocols write them: ASCII only, either case.

#include <string>
#include <string_view>

namespace quillmere {

inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";
inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";

// The value of a hex digit ('0'-'9', 'a'-'f', 'A'-'F'), or -1 for any other character.
constexpr int hex_digit_value(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}

// hex_digit_value of a byte of a text: bytes of 0x80 and above are no digits, whatever the
// signedness of char.
constexpr int hex_digit_value(char c) {
  return hex_digit_value(static_cast<char32_t>(static_cast<unsigned char>(c)));
}

// A byte as "0x" and two upper-case hex digits ("0x0A"), for error texts.
inline std::string hex_byte_text(unsigned char byte) {
  return {'0', 'x', kUpperHexDigits[byte >> 4], kUpperHexDigits[byte & 0xF]};
}

}  // namespace quillmere
