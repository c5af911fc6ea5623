/*
 * Converts between UTF-8 bytes and UTF-32 code points and percent-encodes code points, so that URL
 * code can work one character at a time. Both encoders build on append_utf8, and the string form
 * of percent_encode runs percent_encode_append on each code point.
 */
#include "base/url/text.h"

#include <cstdint>

#include "base/utf8.h"

namespace quillmere::url_detail {

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count bounds the result's length.
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    // An ill-formed sequence's maximal subpart becomes one replacement character.
    const Utf8Sequence sequence = decode_utf8_sequence(bytes, i);
    out.push_back(sequence.code_point);
    i += sequence.length;
  }
  return out;
}

// The lead byte's marker gives the length and each later byte carries six bits: U+00E9 becomes
// 0xC3 0xA9. The caller passes a Unicode scalar value; the range is not examined here.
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

// Every byte of a non-ASCII code point's UTF-8 form is 0x80 or above, which each set holds.
void percent_encode_append(std::string& out, char32_t c, const PercentEncodeSet& set) {
  if (c < 0x80 && !set.contains(static_cast<unsigned char>(c))) {
    out.push_back(static_cast<char>(c));
    return;
  }
  std::string bytes;
  append_utf8(bytes, c);
  out += quillmere::percent_encode(bytes, set);
}

std::string percent_encode(std::u32string_view text, const PercentEncodeSet& set) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) percent_encode_append(out, c, set);
  return out;
}

}  // namespace quillmere::url_detail
