/*
 * Converts between UTF-8 bytes and code points and applies percent-encoding on top. Encoding goes
 * through in_encode_set, which decides per code point, and append_utf8, which supplies the bytes
 * to escape. Decoding percent escapes works on raw bytes and does not check that the result is
 * valid UTF-8.
 */
#include "base/url/text.h"

#include <cstdint>

#include "base/utf8.h"

namespace quillmere::url_detail {

// Each sequence consumes at least one byte, so the input size bounds the output length. The loop
// relies on that too, since a length of zero would never advance.
std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    // An ill-formed sequence's maximal subpart becomes one replacement character.
    const Utf8Sequence sequence = decode_utf8_sequence(bytes, i);
    out.push_back(sequence.code_point);
    i += sequence.length;
  }
  return out;
}

// The caller must pass a scalar value, because surrogates and values above U+10FFFF are not
// rejected here. For example, U+20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

// Controls and non-ASCII are in all sets, so the switch only decides 0x20 to 0x7E. Only kComponent
// holds '%', through the range '$' to '&'; under the other sets existing escapes pass through
// unchanged.
bool in_encode_set(char32_t c, EncodeSet set) {
  if (c < 0x20 || c > 0x7E) return true;
  switch (set) {
    case EncodeSet::kC0Control:
      return false;
    case EncodeSet::kFragment:
      return c == U' ' || c == U'"' || c == U'<' || c == U'>' || c == U'`';
    case EncodeSet::kQuery:
      return c == U' ' || c == U'"' || c == U'#' || c == U'<' || c == U'>';
    case EncodeSet::kSpecialQuery:
      return in_encode_set(c, EncodeSet::kQuery) || c == U'\'';
    // Builds on kQuery rather than kSpecialQuery, so an apostrophe stays literal in a path.
    case EncodeSet::kPath:
      return in_encode_set(c, EncodeSet::kQuery) || c == U'?' || c == U'`' || c == U'{' ||
             c == U'}';
    case EncodeSet::kUserinfo:
      return in_encode_set(c, EncodeSet::kPath) || c == U'/' || c == U':' || c == U';' ||
             c == U'=' || c == U'@' || (c >= U'[' && c <= U'^') || c == U'|';
    case EncodeSet::kComponent:
      return in_encode_set(c, EncodeSet::kUserinfo) || (c >= U'$' && c <= U'&') || c == U'+' ||
             c == U',';
  }
  return true;
}

void percent_encode_append(std::string& out, char32_t c, EncodeSet set) {
  if (!in_encode_set(c, set)) {
    // The cast loses nothing, as a code point outside the set lies between 0x20 and 0x7E.
    out.push_back(static_cast<char>(c));
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string bytes;
  append_utf8(bytes, c);
  // The bytes must be unsigned, or the shift could give a negative index into kHex. U+00E9 is C3
  // A9 and comes out as "%C3%A9".
  for (unsigned char b : bytes) {
    out.push_back('%');
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
}

std::string percent_encode(std::u32string_view text, EncodeSet set) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) percent_encode_append(out, c, set);
  return out;
}

// Makes a single pass, so "%2541" becomes "%41" and is not decoded again. A truncated escape such
// as "%4" is copied literally.
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && is_ascii_hex_digit(text[i + 1]) &&
        is_ascii_hex_digit(text[i + 2])) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace quillmere::url_detail
