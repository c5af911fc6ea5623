#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// `text` made safe to stand between single quotes in a script: "\" and "'" get a "\", and
// line breaks (CR, LF, U+2028, U+2029), which would end the string literal, are written as
// escapes. The page reads back exactly `text`.
std::string escape_single_quoted(std::string_view text);

// "JSON.parse('" + escape_single_quoted(json_text) + "')": a script expression whose value
// is the JSON text's value.
std::string json_parse_expression(std::string_view json_text);

// The length of json_parse_expression(json_text) in UTF-16 code units (the page's string
// length), without building it.
std::size_t json_parse_expression_length(std::string_view json_text);

}  // namespace quillmere
