#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/http_message.h"

namespace quillmere {

// JSON texts longer than this that begin with "{" or "[" are handed to the page as
// JSON.parse('...'), which the page parses faster than a literal of the same size.
inline constexpr std::size_t kJsonParseThreshold = 10240;
// The longest string a page can hold (2^30 - 2 UTF-16 code units).
inline constexpr std::size_t kMaxPageStringLength = (std::size_t{1} << 30) - 2;

// "window.__SHELL_INTERNALS__.runCallback(<id>, <value_expression>)".
std::string run_callback_script(std::uint32_t id, std::string_view value_expression);

// The script expression that gives the page the value of `json_text`. `max_length` is the
// page's string limit; a JSON.parse form that would reach it is not used.
std::string json_value_expression(std::string_view json_text,
                                  std::size_t max_length = kMaxPageStringLength);

// Delivers the value of `json_text` to callback `id`.
std::string deliver_json_script(std::uint32_t id, std::string_view json_text);

// The JSON array of the byte numbers, e.g. "[1,2,3]".
std::string byte_array_json(const Bytes& bytes);

// "console.error(<JSON string of reason>)".
std::string console_error_script(std::string_view reason);

}  // namespace quillmere
