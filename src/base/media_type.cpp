/*
 * Turns the text of a media type into a MediaType record and back. parse_media_type walks the
 * input once with a single position, which collect_until and collect_quoted_string advance, so
 * each helper picks up where the last one stopped. A bad type or subtype fails the whole parse,
 * while a bad parameter is merely dropped. Values are stored without their quotes and escapes, and
 * serialize puts these back where a value is not a plain token.
 */
#include "base/media_type.h"

#include <algorithm>

#include "base/ascii_case.h"

namespace quillmere {
namespace {

bool is_http_whitespace(char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; }

bool is_token_char(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  // Setting bit 0x20 folds an upper-case letter onto its lower-case form, so one range check
  // serves both: 'A' (0x41) becomes 0x61.
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_token(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return is_token_char(c); });
}

// U+0009, U+0020-U+007E and U+0080-U+00FF; the text is UTF-8, so the last range is the
// two-byte sequences C2 80 to C3 BF.
bool is_quoted_string_text(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == 0x09 || (c >= 0x20 && c <= 0x7E)) continue;
    if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      // Steps over the continuation byte, which would be refused as a lone byte if the next turn
      // met it.
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

std::string_view trim_trailing_whitespace(std::string_view text) {
  while (!text.empty() && is_http_whitespace(text.back())) text.remove_suffix(1);
  return text;
}

// Leaves position on the stop byte, or at the end of the input when there is none; the caller
// steps past the stop itself.
std::string_view collect_until(std::string_view input, std::size_t& position,
                               std::string_view stops) {
  std::size_t start = position;
  while (position < input.size() && stops.find(input[position]) == std::string_view::npos) {
    ++position;
  }
  return input.substr(start, position - start);
}

// "Collect an HTTP quoted string" with the extract-value flag; input[position] is '"'.
std::string collect_quoted_string(std::string_view input, std::size_t& position) {
  std::string value;
  ++position;
  while (true) {
    value += collect_until(input, position, "\"\\");
    if (position >= input.size()) break;
    char quote_or_backslash = input[position++];
    if (quote_or_backslash == '\\') {
      // A backslash as the last byte has nothing to escape, so it is kept as a literal.
      if (position >= input.size()) {
        value += '\\';
        break;
      }
      value += input[position++];
    } else {
      break;
    }
  }
  return value;
}

}  // namespace

std::string MediaType::essence() const { return type + "/" + subtype; }

std::optional<std::string_view> MediaType::parameter(std::string_view name) const {
  for (const auto& [key, value] : parameters) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::string MediaType::serialize() const {
  std::string out = essence();
  for (const auto& [name, value] : parameters) {
    out += ';';
    out += name;
    out += '=';
    // An empty value is not a token, so it is written as "" and survives a new parse, which drops
    // an empty value without quotes.
    if (is_token(value)) {
      out += value;
      continue;
    }
    out += '"';
    for (char c : value) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::optional<MediaType> parse_media_type(std::string_view input) {
  while (!input.empty() && is_http_whitespace(input.front())) input.remove_prefix(1);
  input = trim_trailing_whitespace(input);

  std::size_t position = 0;
  std::string_view type = collect_until(input, position, "/");
  // Being at the end here means that no '/' was found, so "text" alone fails although it is a
  // token.
  if (!is_token(type) || position >= input.size()) return std::nullopt;
  ++position;
  std::string_view subtype = trim_trailing_whitespace(collect_until(input, position, ";"));
  if (!is_token(subtype)) return std::nullopt;

  MediaType result{to_ascii_lower(type), to_ascii_lower(subtype), {}};
  while (position < input.size()) {
    // Each turn starts on the ';' where the last scan stopped, so the continue statements below
    // leave position alone.
    ++position;  // past ';'
    while (position < input.size() && is_http_whitespace(input[position])) ++position;
    std::string name = to_ascii_lower(collect_until(input, position, ";="));
    if (position < input.size()) {
      if (input[position] == ';') continue;
      ++position;  // past '='
    }
    if (position >= input.size()) break;

    std::string value;
    if (input[position] == '"') {
      value = collect_quoted_string(input, position);
      // Whatever stands between the closing quote and the next ';' is thrown away: a="x"y;b=1
      // gives a the value x.
      collect_until(input, position, ";");
    } else {
      value = std::string(trim_trailing_whitespace(collect_until(input, position, ";")));
      if (value.empty()) continue;
    }
    if (is_token(name) && is_quoted_string_text(value) && !result.parameter(name)) {
      result.parameters.emplace_back(std::move(name), std::move(value));
    }
  }
  return result;
}

}  // namespace quillmere
