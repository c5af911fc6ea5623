#include "base/percent.h"

#include "base/hex_digits.h"
#include "base/utf8.h"

namespace quillmere {

namespace {}  // namespace

std::string percent_encode(std::string_view bytes, const PercentEncodeSet& set) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A '%' in the input is escaped only if the set holds it.
    if (set.contains(byte)) {
      out.push_back('%');
      out.push_back(kUpperHexDigits[byte >> 4]);
      out.push_back(kUpperHexDigits[byte & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_digit_value(text[i + 1]);
      const int low = hex_digit_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The repair has to come second, since one character may be spread over several escapes, as in
// "%C3%A9".
std::string percent_decode_utf8(std::string_view text) { return repair_utf8(percent_decode(text)); }

std::string encode_uri_component(std::string_view text) {
  return percent_encode(repair_utf8(text), kUriComponentPercentEncodeSet);
}

}  // namespace quillmere
