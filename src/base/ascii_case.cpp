/*
 * Extends the header's single-character folding to whole texts, copying for the lowered form but
 * comparing in place for equality.
 */
#include "base/ascii_case.h"

#include <algorithm>

namespace quillmere {

std::string to_ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = to_ascii_lower(c);
  return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b,
                            [](char x, char y) { return to_ascii_lower(x) == to_ascii_lower(y); });
}

}  // namespace quillmere
