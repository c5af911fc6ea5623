/*
 * Turns the pattern text of one URL component into a list of parts and matches input strings
 * against that list. Component::compile parses the text, then vets and builds a std::regex for
 * each regexp part. Component::match hands the parts to a Matcher made for that one call, so the
 * component itself is not changed. The Matcher walks the parts by mutual recursion: from enters a
 * part, fixed or inner_then consumes text, and rest repeats the part or moves on to the next.
 */
#include "base/url_pattern_component.h"

#include <cstdint>
#include <unordered_set>

#include "base/url_text.h"

namespace quillmere::url_pattern_detail {
namespace {

constexpr std::string_view kInvalidRegexp = "invalid pattern: invalid regular expression";
constexpr std::string_view kUnsupportedRegexp =
    "invalid pattern: unsupported regular expression feature";

// Checks a group's regular expression against the rules of Unicode-mode expressions, which
// std::regex alone would not enforce, and refuses features std::regex lacks.
std::expected<void, std::string> check_regexp(std::string_view re) {
  constexpr std::string_view kEscapes = "dDwWsSbBfnrtv0123456789cxu";
  constexpr std::string_view kSyntax = "^$\\.*+?()[]{}|/-";
  bool in_class = false;
  for (std::size_t i = 0; i < re.size(); ++i) {
    const char c = re[i];
    // An escape is consumed as a pair, so an escaped bracket does not open or close a class: in
    // "\[a" the scan stays outside one. A lone backslash at the end is an error.
    if (c == '\\') {
      if (i + 1 >= re.size()) return std::unexpected(std::string(kInvalidRegexp));
      const char e = re[++i];
      if (e == 'p' || e == 'P' || e == 'k') return std::unexpected(std::string(kUnsupportedRegexp));
      if (e == '-' && !in_class) return std::unexpected(std::string(kInvalidRegexp));
      if (kEscapes.find(e) == std::string_view::npos && kSyntax.find(e) == std::string_view::npos) {
        return std::unexpected(std::string(kInvalidRegexp));
      }
      continue;
    }
    if (in_class) {
      // Nested classes and set operations are the "v" mode's, which std::regex does not have.
      if (c == '[' || (c == '-' && i + 1 < re.size() && re[i + 1] == '-') ||
          (c == '&' && i + 1 < re.size() && re[i + 1] == '&')) {
        return std::unexpected(std::string(kUnsupportedRegexp));
      }
      if (c == ']') in_class = false;
    } else if (c == '[') {
      in_class = true;
    } else if (c == '(' && i + 2 < re.size() && re[i + 1] == '?' &&
               (re[i + 2] == '<' || re[i + 2] == '\'')) {
      return std::unexpected(std::string(kUnsupportedRegexp));  // lookbehind, named groups
    }
  }
  return {};
}

// Needs pos <= input.size(), or the subtraction would wrap. With input "abc", pos 2 and text "cd",
// one byte is left for two, so the answer is false. Ignoring case folds ASCII letters only.
bool equal_at(std::string_view input, std::size_t pos, std::string_view text, bool ignore_case) {
  if (text.size() > input.size() - pos) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char a = input[pos + i];
    char b = text[i];
    if (ignore_case) {
      a = static_cast<char>(url_detail::ascii_lower(static_cast<unsigned char>(a)));
      b = static_cast<char>(url_detail::ascii_lower(static_cast<unsigned char>(b)));
    }
    if (a != b) return false;
  }
  return true;
}

}  // namespace

// Backtracking over the part list, in the order the equivalent regular expression would try
// (lazy segment wildcards, greedy full wildcards); failed states are remembered so each is
// explored once.
class Matcher {
 public:
  // Keeps a reference and a view, so the component and the input must outlive it. Use a new one
  // for each run, since the failed sets are not cleared.
  Matcher(const Component& component, std::string_view input)
      : c_(component), in_(input), captures_(component.parts_.size()) {}

  std::optional<GroupList> run() {
    if (!from(0, 0)) return std::nullopt;
    GroupList groups;
    for (std::size_t i = 0; i < c_.parts_.size(); ++i) {
      const Part& part = c_.parts_[i];
      if (part.type == PartType::kFixedText) continue;
      std::optional<std::string> value;
      if (captures_[i]) {
        value = std::string(
            in_.substr(captures_[i]->first, captures_[i]->second - captures_[i]->first));
      }
      groups.emplace_back(part.name, std::move(value));
    }
    return groups;
  }

 private:
  // Packs a state into 64 bits, with the position in the low 40 and the part index above. Part 2
  // at position 5 gives (2 << 40) | 5. Bit 63 must stay free, as inner_then uses it for its
  // nonempty flag.
  static std::uint64_t key(std::size_t part, std::size_t pos) {
    return (static_cast<std::uint64_t>(part) << 40) | pos;
  }
  bool ignore_case() const { return c_.options_.ignore_case; }
  bool literal(std::size_t pos, std::string_view text) const {
    return equal_at(in_, pos, text, ignore_case());
  }

  // True when the parts from index on match the input from pos exactly to its end.
  bool from(std::size_t index, std::size_t pos) {
    if (index == c_.parts_.size()) return pos == in_.size();
    // States are recorded on entry. Success ends the whole search, so meeting a state again means
    // that it has already failed.
    if (!failed_from_.insert(key(index, pos)).second) return false;
    const Part& part = c_.parts_[index];
    if (part.type == PartType::kFixedText) return fixed(index, pos, 0);
    const bool may_skip =
        part.modifier == PartModifier::kOptional || part.modifier == PartModifier::kZeroOrMore;
    // As in a regular expression, a quantified iteration may not match the empty string.
    const bool bare = part.prefix.empty() && part.suffix.empty();
    const std::size_t start = pos + part.prefix.size();
    if (literal(pos, part.prefix) && inner_then(index, start, start, may_skip && bare)) {
      return true;
    }
    if (may_skip) {
      // A bare repeated group matches the empty string rather than not taking part.
      const bool empty_group = bare && part.modifier == PartModifier::kZeroOrMore;
      // Assigning nullopt also clears a capture left by an attempt in rest that later failed.
      captures_[index] = empty_group ? std::optional(std::pair(pos, pos)) : std::nullopt;
      if (from(index + 1, pos)) return true;
    }
    return false;
  }

  // Takes as many copies of the text as it can, then gives them back one at a time. For "ab" with
  // kOneOrMore on "ababc", the next part is tried at 4 and then at 2, but not at 0, where count is
  // below the minimum. Empty text is passed over first, since repeating it would never advance.
  bool fixed(std::size_t index, std::size_t pos, std::size_t count) {
    const Part& part = c_.parts_[index];
    if (part.value.empty()) return from(index + 1, pos);
    const bool repeats =
        part.modifier == PartModifier::kZeroOrMore || part.modifier == PartModifier::kOneOrMore;
    const std::size_t minimum =
        part.modifier == PartModifier::kNone || part.modifier == PartModifier::kOneOrMore ? 1 : 0;
    if ((count == 0 || repeats) && literal(pos, part.value)) {
      if (fixed(index, pos + part.value.size(), count + 1)) return true;
    }
    return count >= minimum && from(index + 1, pos);
  }

  // Matches one iteration beginning at start, while capture_start stays at the first iteration, so
  // the capture spans all repeats. A segment wildcard with prefix "/" and kOneOrMore on "/x/y"
  // matches "x" at 1, crosses the "/" at 2, matches "y" at 3 and captures bytes 1 to 4, "x/y".
  bool inner_then(std::size_t index, std::size_t start, std::size_t capture_start, bool nonempty) {
    if (!failed_inner_.insert(key(index, start) | (std::uint64_t{nonempty} << 63)).second) {
      return false;
    }
    const std::size_t min_end = nonempty ? start + 1 : start;
    const Part& part = c_.parts_[index];
    switch (part.type) {
      case PartType::kSegmentWildcard: {
        std::size_t limit = in_.size();
        if (!c_.options_.delimiter.empty()) {
          // With no delimiter ahead, find returns npos and min falls back to the input's end. The
          // loop starts at start + 1, so a segment is not empty, and tries the shortest first.
          limit = std::min(limit, in_.find(c_.options_.delimiter, start));
        }
        for (std::size_t end = start + 1; end <= limit; ++end) {
          if (rest(index, end, capture_start)) return true;
        }
        return false;
      }
      case PartType::kFullWildcard: {
        const std::size_t limit = std::min(in_.size(), in_.find_first_of("\r\n", start));
        // Counts down from limit to min_end inclusive; testing before the decrement keeps the
        // unsigned value from wrapping when min_end is 0.
        for (std::size_t end = limit + 1; end-- > min_end;) {
          if (rest(index, end, capture_start)) return true;
        }
        return false;
      }
      case PartType::kRegexp: {
        const std::regex& re = *c_.regexps_[index];
        for (std::size_t end = in_.size() + 1; end-- > min_end;) {
          const auto first = in_.begin() + static_cast<std::ptrdiff_t>(start);
          const auto last = in_.begin() + static_cast<std::ptrdiff_t>(end);
          // regex_match has to consume the whole range, so each possible end is tried, longest
          // first.
          if (std::regex_match(first, last, re) && rest(index, end, capture_start)) return true;
        }
        return false;
      }
      case PartType::kFixedText:
        break;
    }
    return false;
  }

  bool rest(std::size_t index, std::size_t end, std::size_t capture_start) {
    // The key leaves out capture_start because it affects only what is recorded, not whether the
    // remainder can match.
    if (!failed_rest_.insert(key(index, end)).second) return false;
    const Part& part = c_.parts_[index];
    if (part.modifier == PartModifier::kZeroOrMore || part.modifier == PartModifier::kOneOrMore) {
      const std::string separator = part.suffix + part.prefix;
      // Another repeat is tried before the part is closed. When the separator is empty the next
      // iteration must consume something, or the recursion could stay at one position.
      if (literal(end, separator) &&
          inner_then(index, end + separator.size(), capture_start, separator.empty())) {
        return true;
      }
    }
    if (!literal(end, part.suffix)) return false;
    captures_[index] = std::pair(capture_start, end);
    return from(index + 1, end + part.suffix.size());
  }

  const Component& c_;
  std::string_view in_;
  std::vector<std::optional<std::pair<std::size_t, std::size_t>>> captures_;
  std::unordered_set<std::uint64_t> failed_from_;
  std::unordered_set<std::uint64_t> failed_inner_;
  std::unordered_set<std::uint64_t> failed_rest_;
};

std::expected<Component, std::string> Component::compile(std::string_view pattern,
                                                         const PatternOptions& options,
                                                         const EncodingCallback& encode) {
  auto parts = parse_pattern_string(url_detail::decode_utf8(pattern), options, encode);
  if (!parts) return std::unexpected(parts.error());
  Component component;
  component.parts_ = std::move(*parts);
  component.options_ = options;
  // Kept parallel to parts_, so a part's index also finds its regex; other kinds of part leave
  // their slot null.
  component.regexps_.resize(component.parts_.size());
  for (std::size_t i = 0; i < component.parts_.size(); ++i) {
    const Part& part = component.parts_[i];
    if (part.type != PartType::kRegexp) continue;
    if (auto ok = check_regexp(part.value); !ok) return std::unexpected(ok.error());
    auto flags = std::regex::ECMAScript;
    if (options.ignore_case) flags |= std::regex::icase;
    try {
      component.regexps_[i] = std::make_shared<const std::regex>(part.value, flags);
    } catch (const std::regex_error&) {
      return std::unexpected(std::string(kInvalidRegexp));
    }
  }
  return component;
}

std::optional<GroupList> Component::match(std::string_view input) const {
  return Matcher(*this, input).run();
}

bool Component::has_regexp_groups() const {
  for (const Part& part : parts_) {
    if (part.type == PartType::kRegexp) return true;
  }
  return false;
}

}  // namespace quillmere::url_pattern_detail
