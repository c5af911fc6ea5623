/*
 * Writes text into single-quoted script literals and works out the length of the resulting
 * JSON.parse expression without building it. The escaping and the length count go through the same
 * cases, so an escape changed in one must be changed in the other.
 */
#include "bridge/js_text.h"

namespace quillmere {
namespace {

constexpr std::string_view kJsonParseOpen = "JSON.parse('";
constexpr std::string_view kJsonParseClose = "')";
// U+2028 and U+2029 in UTF-8: E2 80 A8 / E2 80 A9.
constexpr unsigned char kSeparatorLead0 = 0xE2;
constexpr unsigned char kSeparatorLead1 = 0x80;

bool is_line_separator_at(std::string_view text, std::size_t i) {
  // The bound comes first, so a sequence cut off at the end of the text is never read past and is
  // copied as ordinary bytes.
  return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == kSeparatorLead0 &&
         static_cast<unsigned char>(text[i + 1]) == kSeparatorLead1 &&
         (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
          static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

}  // namespace

std::string escape_single_quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (is_line_separator_at(text, i)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          // Skips two bytes; the loop's own step passes the third.
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string json_parse_expression(std::string_view json_text) {
  std::string out;
  out.reserve(json_text.size() + kJsonParseOpen.size() + kJsonParseClose.size() + 16);
  out += kJsonParseOpen;
  out += escape_single_quoted(json_text);
  out += kJsonParseClose;
  return out;
}

// The wrapper counts 14. For the JSON text "é'" with its double quotes, each quote adds 1, é adds
// 1 for its two bytes and the escaped ' adds 2, giving 19.
std::size_t json_parse_expression_length(std::string_view json_text) {
  std::size_t length = kJsonParseOpen.size() + kJsonParseClose.size();
  for (std::size_t i = 0; i < json_text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json_text[i]);
    if (byte == '\\' || byte == '\'' || byte == '\n' || byte == '\r') {
      length += 2;
    } else if (is_line_separator_at(json_text, i)) {
      length += 6;
      i += 2;
    } else if ((byte & 0xC0) == 0x80) {
      // continuation byte: counted with its lead
    } else if (byte >= 0xF0) {
      length += 2;  // outside the BMP: a surrogate pair
    } else {
      length += 1;
    }
  }
  return length;
}

}  // namespace quillmere
