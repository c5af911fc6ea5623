/*
 * Builds the script texts that hand values to a page or log an error there. These are plain string
 * functions without shared state; the main choice is whether JSON goes in as a literal or through
 * JSON.parse.
 */
#include "bridge/delivery.h"

#include <nlohmann/json.hpp>

#include "bridge/js_text.h"

namespace quillmere {

std::string run_callback_script(std::uint32_t id, std::string_view value_expression) {
  std::string script = "window.__SHELL_INTERNALS__.runCallback(";
  script += std::to_string(id);
  script += ", ";
  script += value_expression;
  script += ')';
  return script;
}

std::string json_value_expression(std::string_view json_text, std::size_t max_length) {
  // Only the first byte is examined, so JSON with leading white space is written as a literal.
  const bool structured =
      !json_text.empty() && (json_text.front() == '{' || json_text.front() == '[');
  // The size test comes first, so the length of the escaped form is worked out just for long
  // texts. A text of exactly 10240 bytes stays a literal.
  if (structured && json_text.size() > kJsonParseThreshold &&
      json_parse_expression_length(json_text) < max_length) {
    return json_parse_expression(json_text);
  }
  return std::string(json_text);
}

std::string deliver_json_script(std::uint32_t id, std::string_view json_text) {
  return run_callback_script(id, json_value_expression(json_text));
}

std::string byte_array_json(const Bytes& bytes) {
  std::string out = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(bytes[i]);
  }
  out += ']';
  return out;
}

std::string console_error_script(std::string_view reason) {
  return "console.error(" +
         nlohmann::json(std::string(reason))
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         ")";
}

}  // namespace quillmere
