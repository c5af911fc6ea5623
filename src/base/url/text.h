#pragma once

// Code point and percent-encoding helpers shared by the URL parser's files.

#include <string>
#include <string_view>

#include "base/ascii_case.h"
#include "base/hex_digits.h"
#include "base/percent.h"

namespace quillmere::url_detail {

// Decodes UTF-8, replacing each invalid sequence with U+FFFD, so the parser sees scalar values.
std::u32string decode_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

// Appends `c` as UTF-8, each of its bytes that is in `set` (one of the URL standard's sets in
// base/percent.h) written as %XX.
void percent_encode_append(std::string& out, char32_t c, const PercentEncodeSet& set);
std::string percent_encode(std::u32string_view text, const PercentEncodeSet& set);
inline bool is_ascii_alpha(char32_t c) { return (c | 0x20) >= U'a' && (c | 0x20) <= U'z'; }
inline bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool is_ascii_hex_digit(char32_t c) { return hex_digit_value(c) >= 0; }
inline bool is_ascii_alphanumeric(char32_t c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
inline char32_t ascii_lower(char32_t c) {
  return c < 0x80 ? static_cast<char32_t>(to_ascii_lower(static_cast<char>(c))) : c;
}

}  // namespace quillmere::url_detail
