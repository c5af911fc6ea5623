#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/error.h"

namespace quillmere {

// The JSON text of `value` with no whitespace between tokens. Text values that are not valid
// UTF-8 have each bad sequence written as U+FFFD, so this never fails.
std::string to_compact_json(const nlohmann::json& value);

// Like to_compact_json, but a text value that is not valid UTF-8 is an error instead of being
// repaired; the error is the serialiser's message.
Result<std::string> to_compact_json_strict(const nlohmann::json& value);

// The JSON string literal for `text`, quotes included, as JSON.stringify writes it for the
// same characters. Invalid UTF-8 sequences are written as U+FFFD.
std::string json_quote(std::string_view text);

// Parses one JSON document (no comments, nothing but whitespace after it). The error is the
// parser's own message, which names the position. A \u escape of a lone UTF-16 surrogate,
// which JSON.stringify writes for a page's string that is not valid Unicode, is read as
// U+FFFD.
Result<nlohmann::json> parse_json(std::string_view text);

// `text` with every \u escape of a lone surrogate inside a string made "\uFFFD" (the same
// length); nullopt when there is none. Text that is not JSON is left for the parser to refuse.
std::optional<std::string> replace_lone_surrogate_escapes(std::string_view text);

// A JSON integer from 0 to 4294967295, however it is stored; none for anything else
// (fractions, negatives, larger numbers, other types). For nlohmann::json and
// nlohmann::ordered_json alike.
template <class Json>
std::optional<std::uint32_t> json_u32(const Json& value) {
  std::uint64_t number = 0;
  if (value.is_number_unsigned()) {
    number = value.template get<std::uint64_t>();
  } else if (value.is_number_integer() && value.template get<std::int64_t>() >= 0) {
    number = static_cast<std::uint64_t>(value.template get<std::int64_t>());
  } else {
    return std::nullopt;
  }
  if (number > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

}  // namespace quillmere
