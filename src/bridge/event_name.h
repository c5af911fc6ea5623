#pragma once

#include <string_view>

namespace quillmere {

// An event name is a run of Unicode letters and digits and the characters '-', '/', ':' and
// '_'; the empty name is valid. `name` is UTF-8; ill-formed UTF-8 is not a name.
bool is_valid_event_name(std::string_view name);

// Whether the code point is a Unicode letter or digit (general categories L* and N*).
bool is_unicode_alphanumeric(char32_t code_point);

}  // namespace quillmere
