#include "base/json.h"

#include <new>

#include "base/hex_digits.h"

namespace quillmere {

namespace {

constexpr int kCompactIndent = -1;
constexpr std::string_view kOutOfMemory = "not enough memory to read the JSON text";

}  // namespace

std::string to_compact_json(const nlohmann::json& value) {
  return value.dump(kCompactIndent, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<std::string> to_compact_json_strict(const nlohmann::json& value) {
  try {
    return value.dump(kCompactIndent, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string(e.what()));
  }
}

std::string json_quote(std::string_view text) {
  return to_compact_json(nlohmann::json(std::string(text)));
}

namespace {

// The value of four hex digits at `at`, or -1.
int hex4(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const int digit = hex_digit_value(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool is_high_surrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> replace_lone_surrogate_escapes(std::string_view text) {
  if (text.find("\\u") == std::string_view::npos) return std::nullopt;
  // Stays empty until the first lone surrogate, so text without one is not copied.
  std::optional<std::string> out;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!in_string) {
      in_string = c == '"';
      continue;
    }
    if (c == '"') {
      in_string = false;
      continue;
    }
    if (c != '\\' || i + 1 >= text.size()) continue;
    if (text[i + 1] != 'u') {
      // Stepping over both characters keeps an escaped quote from ending the string, and an
      // escaped backslash from starting another escape.
      ++i;  // a two-character escape
      continue;
    }
    const int unit = hex4(text, i + 2);
    if (unit < 0) continue;  // the parser refuses it
    if (is_high_surrogate(unit) && i + 7 < text.size() && text[i + 6] == '\\' &&
        text[i + 7] == 'u' && is_low_surrogate(hex4(text, i + 8))) {
      i += 11;  // a pair
      continue;
    }
    if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      if (!out) out.emplace(text);
      // Four digits replace four, so positions in `text` still hold in `out`. Only this escape is
      // passed over; one that follows it is judged on its own.
      out->replace(i + 2, 4, "FFFD");
    }
    i += 5;
  }
  return out;
}

Result<nlohmann::json> parse_json(std::string_view text) {
  try {
    if (const auto repaired = replace_lone_surrogate_escapes(text)) {
      return nlohmann::json::parse(repaired->begin(), repaired->end(), nullptr, true, false);
    }
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string(e.what()));
  } catch (const std::bad_alloc&) {
    // Callers run inside the web view's C callbacks, where no exception may pass.
    return fail(std::string(kOutOfMemory));
  }
}

}  // namespace quillmere
