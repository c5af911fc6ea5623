#pragma once

// One compiled component of a URL pattern (protocol, hostname, pathname, ...) and its matcher.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/url_pattern/parser.h"
#include "base/url_pattern/regexp.h"

namespace quillmere::url_pattern_detail {

// Group name and value; no value for a group that did not take part in the match.
using GroupList = std::vector<std::pair<std::string, std::optional<std::string>>>;

class Component {
 public:
  static Result<Component> compile(std::string_view pattern, const PatternOptions& options,
                                   const EncodingCallback& encode);

  // Matches the whole of `input`; the groups of the match, or none.
  std::optional<GroupList> match(std::string_view input) const;
  const std::vector<Part>& parts() const { return parts_; }
  const std::string& pattern_string() const { return pattern_string_; }

 private:
  friend class Matcher;
  std::vector<Part> parts_;
  PatternOptions options_;
  std::string pattern_string_;
  // The compiled expression of each kRegexp part, by part index.
  std::vector<std::shared_ptr<const Regexp>> regexps_;
};

}  // namespace quillmere::url_pattern_detail
