#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// `bytes` with every maximal subpart of an ill-formed UTF-8 sequence replaced by U+FFFD, as the
// WHATWG UTF-8 decoder (and Unicode's recommended practice) does. Valid input comes back as is.
std::string repair_utf8(std::string_view bytes);

// True when `bytes` is well-formed UTF-8 (no surrogates, no overlong forms, nothing past
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

}  // namespace quillmere
