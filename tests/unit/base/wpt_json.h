#pragma once

// Reads a web-platform-tests JSON data file. The files are written for JavaScript, whose
// strings may hold lone surrogates; a URL parser receives those as U+FFFD (USVString), so
// they are replaced before the JSON reader, which rejects them, sees the text.

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "base/hex_digits.h"

namespace quillmere::testing {

inline std::string replace_lone_surrogate_escapes(const std::string& text) {
  const auto escape_at = [&](std::size_t i, unsigned& value) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return false;
    value = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
      const int digit = hex_digit_value(text[k]);
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    return true;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    unsigned value = 0;
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out.append(text, i, 2);
      i += 2;
      continue;
    }
    if (!escape_at(i, value) || value < 0xD800 || value > 0xDFFF) {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    unsigned low = 0;
    if (value <= 0xDBFF && escape_at(i + 6, low) && low >= 0xDC00 && low <= 0xDFFF) {
      out.append(text, i, 12);
      i += 12;
      continue;
    }
    out += "\\uFFFD";
    i += 6;
  }
  return out;
}

inline nlohmann::json read_wpt_json(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return nlohmann::json::parse(replace_lone_surrogate_escapes(text), nullptr, false);
}

}  // namespace quillmere::testing
