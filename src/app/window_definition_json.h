#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "app/window_definition.h"
#include "base/error.h"

namespace quillmere {

// The written names of one field: camelCase name, then its aliases (kebab-case first).
struct WindowFieldNames {
  std::string_view name;
  std::string_view kebab;  // empty when the field has no alias
  std::string_view snake;  // empty when the field has no snake-case alias
};

// The fields in their fixed order, as names only.
// Kept for the tests: they count the fields and read each one under every name it has.
std::span<const WindowFieldNames> window_field_names();

// "one of `a`, `b`, ..." over every accepted name: per field the kebab-case alias, the
// camelCase name and the snake-case alias.
const std::string& accepted_window_field_list();

// Reads a window definition from a JSON object; absent fields take their defaults.
Result<WindowDefinition> read_window_definition(const nlohmann::json& object);

// The same from JSON text; a member name repeated literally is also refused as a duplicate.
Result<WindowDefinition> parse_window_definition(std::string_view text);

}  // namespace quillmere
