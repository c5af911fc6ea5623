#pragma once

// Processing of URL pattern dictionaries and parsing of constructor strings into them.

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/url_pattern/url_pattern.h"

namespace quillmere::url_pattern_detail {

enum class InitType { kPattern, kUrl };

// Fills in components from the base URL and canonicalises them (for URLs) or escapes the
// inherited ones (for patterns).
Result<UrlPatternInit> process_init(const UrlPatternInit& init, InitType type);

Result<UrlPatternInit> parse_constructor_string(std::u32string_view input);

bool is_special_scheme_name(std::string_view scheme);

}  // namespace quillmere::url_pattern_detail
