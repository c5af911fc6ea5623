#pragma once

namespace quillmere::url_detail {

// Whether `c` may appear in a decoded A-label (IDNA status valid or deviation).
bool is_idna_valid_code_point(char32_t c);

}  // namespace quillmere::url_detail
