#pragma once

// Parsing one component's pattern string into its part list.

#include <functional>
#include <string>
#include <vector>

#include "base/error.h"

namespace quillmere::url_pattern_detail {

enum class PartType { kFixedText, kRegexp, kSegmentWildcard, kFullWildcard };
enum class PartModifier { kNone, kOptional, kZeroOrMore, kOneOrMore };

struct Part {
  PartType type = PartType::kFixedText;
  std::string value;  // fixed text, or the regular expression of a kRegexp part
  PartModifier modifier = PartModifier::kNone;
  std::string name;
  std::string prefix;
  std::string suffix;
};

struct PatternOptions {
  std::string delimiter;  // one code point or empty
  std::string prefix;     // one code point or empty
  bool ignore_case = false;
};

// Canonicalises a literal piece of the component; fails for text the component cannot hold.
using EncodingCallback = std::function<Result<std::string>(std::string)>;

Result<std::vector<Part>> parse_pattern_string(std::u32string_view input,
                                               const PatternOptions& options,
                                               const EncodingCallback& encode);

std::string escape_regexp_string(std::string_view text);
std::string segment_wildcard_regexp(const PatternOptions& options);

}  // namespace quillmere::url_pattern_detail

namespace quillmere::url_pattern_detail {

// The normalised pattern text of a part list, which parses back to the same parts.
std::string generate_pattern_string(const std::vector<Part>& parts, const PatternOptions& options);

}  // namespace quillmere::url_pattern_detail
