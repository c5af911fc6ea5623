#pragma once

#include <algorithm>
#include <span>

namespace quillmere {

// An inclusive range of Unicode code points; tables of them are sorted and disjoint.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Whether `c` lies in one of the sorted, disjoint `ranges`.
constexpr bool in_code_point_ranges(std::span<const CodePointRange> ranges, char32_t c) {
  const auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                   [](char32_t v, const CodePointRange& r) { return v < r.first; });
  return it != ranges.begin() && c <= (it - 1)->last;
}

}  // namespace quillmere
