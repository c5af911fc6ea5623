#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// One UTF-8 sequence read from some position of a text.
struct Utf8Sequence {
  bool valid = false;
  // The scalar value; U+FFFD when the sequence is ill-formed.
  char32_t code_point = U'\uFFFD';
  // Bytes taken: the whole sequence when valid, else its maximal subpart (at least 1), the
  // bytes that one U+FFFD stands for in the WHATWG decoder.
  std::size_t length = 0;
};

// The sequence starting at `bytes[pos]`; `pos` must be less than `bytes.size()`. Well-formed
// means no surrogates, no overlong forms and nothing past U+10FFFF.
Utf8Sequence decode_utf8_sequence(std::string_view bytes, std::size_t pos);

// `bytes` with every maximal subpart of an ill-formed UTF-8 sequence replaced by U+FFFD, as the
// WHATWG UTF-8 decoder (and Unicode's recommended practice) does. Valid input comes back as is.
std::string repair_utf8(std::string_view bytes);

// True when `bytes` is well-formed UTF-8 (no surrogates, no overlong forms, nothing past
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

}  // namespace quillmere
