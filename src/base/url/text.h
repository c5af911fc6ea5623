#pragma once

// Code point and percent-encoding helpers shared by the URL parser's files.

#include <string>
#include <string_view>

#include "base/ascii_case.h"

namespace quillmere::url_detail {

// Decodes UTF-8, replacing each invalid sequence with U+FFFD, so the parser sees scalar values.
std::u32string decode_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

// The percent-encode sets of the URL standard, each a superset of the one before it.
enum class EncodeSet { kC0Control, kFragment, kQuery, kSpecialQuery, kPath, kUserinfo, kComponent };

bool in_encode_set(char32_t c, EncodeSet set);
// Appends `c` as UTF-8, percent-encoding its bytes when `c` is in `set`.
void percent_encode_append(std::string& out, char32_t c, EncodeSet set);
std::string percent_encode(std::u32string_view text, EncodeSet set);
// Decodes %XX escapes to bytes; malformed escapes stay as they are.
std::string percent_decode(std::string_view text);

inline bool is_ascii_alpha(char32_t c) { return (c | 0x20) >= U'a' && (c | 0x20) <= U'z'; }
inline bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool is_ascii_hex_digit(char32_t c) {
  return is_ascii_digit(c) || ((c | 0x20) >= U'a' && (c | 0x20) <= U'f');
}
inline bool is_ascii_alphanumeric(char32_t c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
inline char32_t ascii_lower(char32_t c) {
  return c < 0x80 ? static_cast<char32_t>(to_ascii_lower(static_cast<char>(c))) : c;
}
inline int hex_value(char32_t c) {
  return is_ascii_digit(c) ? static_cast<int>(c - U'0') : static_cast<int>((c | 0x20) - U'a' + 10);
}

}  // namespace quillmere::url_detail
