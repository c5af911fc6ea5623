#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillmere {

// The JSON text of `value` with no whitespace between tokens. Text values that are not valid
// UTF-8 have each bad sequence written as U+FFFD, so this never fails.
std::string to_compact_json(const nlohmann::json& value);

// Like to_compact_json, but a text value that is not valid UTF-8 is an error instead of being
// repaired; the error is the serialiser's message.
std::expected<std::string, std::string> to_compact_json_strict(const nlohmann::json& value);

// The JSON string literal for `text`, quotes included, as JSON.stringify writes it for the
// same characters. Invalid UTF-8 sequences are written as U+FFFD.
std::string json_quote(std::string_view text);

// Parses one JSON document (no comments, nothing but whitespace after it). The error is the
// parser's own message, which names the position.
std::expected<nlohmann::json, std::string> parse_json(std::string_view text);

}  // namespace quillmere
