#pragma once

namespace quillmere::url_pattern_detail {

// Whether `c` may appear in a group name (":name"), at its start when `first`.
bool is_name_code_point(char32_t c, bool first);

}  // namespace quillmere::url_pattern_detail
