/*
 * Compiles one component of a URL pattern into a list of parts and matches whole inputs against
 * that list. Component::compile decodes and parses the pattern and builds a Regexp for each
 * regular expression part; Component::match runs a new Matcher for each input. The Matcher pops
 * states from its stack: a state before a part leads into the part's text, then to its suffix or
 * another repetition, then to the next part. A dead end pushes nothing, so the next pop is the
 * backtracking step. Captures sit in an append-only list linked by parent, which lets branches
 * share their history.
 */
#include "base/url_pattern/component.h"

#include <cstdint>
#include <unordered_set>

#include "base/ascii_case.h"
#include "base/url/text.h"

namespace quillmere::url_pattern_detail {
namespace {

// Requires pos <= input.size(), since the subtraction is unsigned.
bool equal_at(std::string_view input, std::size_t pos, std::string_view text, bool ignore_case) {
  if (text.size() > input.size() - pos) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char a = input[pos + i];
    char b = text[i];
    if (ignore_case) {
      a = to_ascii_lower(a);
      b = to_ascii_lower(b);
    }
    if (a != b) return false;
  }
  return true;
}

}  // namespace

// Backtracking over the part list in the order the equivalent regular expression would try
// (lazy segment wildcards, greedy full wildcards). The search keeps its own stack, so long
// inputs cannot exhaust the thread's stack, and explores each state once.
class Matcher {
 public:
  Matcher(const Component& component, std::string_view input) : c_(component), in_(input) {}

  std::optional<GroupList> run() {
    push(State{Kind::kFrom, 0, 0, 0, 0, false, kNoCapture});
    while (!stack_.empty()) {
      const State state = stack_.back();
      stack_.pop_back();
      // Past the last part, only the end of the input counts as a match; otherwise the path is
      // dropped and the search backtracks. This check comes before expand, which indexes parts_
      // with the state's index.
      if (state.kind == Kind::kFrom && state.index == c_.parts_.size()) {
        if (state.pos == in_.size()) return groups(state.capture);
        continue;
      }
      if (!first_visit(state)) continue;
      expand(state);
    }
    return std::nullopt;
  }

 private:
  // kFrom stands before a part, kFixed within repeated literal text, kInner at the start of a
  // group's text, kInnerNext at the choice of its end, and kRest after that end, where the suffix
  // or another repetition is due.
  enum class Kind : std::uint8_t { kFrom, kFixed, kInner, kInnerNext, kRest };
  // Ends a chain of capture records, and also marks a descending cursor that has already tried end
  // 0.
  static constexpr std::size_t kNoCapture = static_cast<std::size_t>(-1);

  struct State {
    Kind kind;
    std::size_t index;          // part
    std::size_t pos;            // input position
    std::size_t capture_start;  // start of the current group's text
    std::size_t count;          // repetitions of a fixed part; next candidate end for kInnerNext
    bool nonempty;              // the current iteration may not be empty
    std::size_t capture;        // the latest capture record on this path
    std::size_t tried = 0;      // kInnerNext of a kRegexp part: its list of candidate ends
  };
  // `parent` is the index of the previous record on the same path. A record without a range marks
  // a part that was skipped.
  struct CaptureRecord {
    std::size_t parent;
    std::size_t part;
    std::optional<std::pair<std::size_t, std::size_t>> range;
  };

  void push(const State& state) { stack_.push_back(state); }

  // Whether the rest of the input can match depends on the fields packed here and not on the
  // captures, so a state seen before has nothing new to offer and the earlier, preferred visit
  // stands. kInnerNext is exempt because its cursor moves on at each return.
  bool first_visit(const State& s) {
    if (s.kind == Kind::kInnerNext) return true;
    // Bits 60 and up hold the kind, bit 59 the flag, bits 40 to 58 the part index and the low 40
    // bits the position, so keys stay distinct for an index below 2^19 and a position below 2^40.
    // A repetition count matters only as zero or not.
    const std::uint64_t kind_bits = static_cast<std::uint64_t>(s.kind) << 60;
    const std::uint64_t flag = (s.kind == Kind::kFixed ? s.count > 0 : s.nonempty) ? 1ULL << 59 : 0;
    return visited_.insert(kind_bits | flag | (static_cast<std::uint64_t>(s.index) << 40) | s.pos)
        .second;
  }

  bool literal(std::size_t pos, std::string_view text) const {
    return equal_at(in_, pos, text, c_.options_.ignore_case);
  }

  std::size_t record(std::size_t parent, std::size_t part,
                     std::optional<std::pair<std::size_t, std::size_t>> range) {
    records_.push_back(CaptureRecord{parent, part, range});
    return records_.size() - 1;
  }

  // Successors are pushed in reverse, so the preferred one is tried first.
  void expand(const State& s) {
    const Part& part = c_.parts_[s.index];
    const bool repeats =
        part.modifier == PartModifier::kZeroOrMore || part.modifier == PartModifier::kOneOrMore;
    switch (s.kind) {
      case Kind::kFrom: {
        if (part.type == PartType::kFixedText) {
          push(State{Kind::kFixed, s.index, s.pos, 0, 0, false, s.capture});
          return;
        }
        const bool may_skip =
            part.modifier == PartModifier::kOptional || part.modifier == PartModifier::kZeroOrMore;
        const bool bare = part.prefix.empty() && part.suffix.empty();
        if (may_skip) {
          // A bare repeated group matches the empty string rather than not taking part.
          const bool empty_group = bare && part.modifier == PartModifier::kZeroOrMore;
          const auto range = empty_group ? std::optional(std::pair(s.pos, s.pos)) : std::nullopt;
          push(State{Kind::kFrom, s.index + 1, s.pos, 0, 0, false,
                     record(s.capture, s.index, range)});
        }
        if (literal(s.pos, part.prefix)) {
          // As in a regular expression, a quantified iteration may not match the empty string.
          const std::size_t start = s.pos + part.prefix.size();
          push(State{Kind::kInner, s.index, start, start, 0, may_skip && bare, s.capture});
        }
        return;
      }
      case Kind::kFixed: {
        if (part.value.empty()) {
          push(State{Kind::kFrom, s.index + 1, s.pos, 0, 0, false, s.capture});
          return;
        }
        const std::size_t minimum =
            part.modifier == PartModifier::kNone || part.modifier == PartModifier::kOneOrMore ? 1
                                                                                              : 0;
        // Moving on is pushed before another repetition, so the repetition is tried first and
        // fixed text is greedy.
        if (s.count >= minimum) {
          push(State{Kind::kFrom, s.index + 1, s.pos, 0, 0, false, s.capture});
        }
        if ((s.count == 0 || repeats) && literal(s.pos, part.value)) {
          push(State{Kind::kFixed, s.index, s.pos + part.value.size(), 0, s.count + 1, false,
                     s.capture});
        }
        return;
      }
      case Kind::kInner: {
        State next{Kind::kInnerNext,   s.index,    s.pos,    s.capture_start,
                   first_candidate(s), s.nonempty, s.capture};
        if (part.type == PartType::kRegexp) {
          // The expression's own first choice first, then the other ends, longest first.
          candidates_.push_back(c_.regexps_[s.index]->match_ends(in_, s.pos));
          next.tried = candidates_.size() - 1;
          next.count = 0;
        }
        push(next);
        return;
      }
      case Kind::kInnerNext: {
        // The advanced cursor goes back on the stack below the kRest state, so the next end is
        // tried only after everything that follows this one has failed.
        State next = s;
        const auto end = next_candidate(next);
        if (!end) return;
        push(next);
        push(State{Kind::kRest, s.index, *end, s.capture_start, 0, false, s.capture});
        return;
      }
      case Kind::kRest: {
        if (literal(s.pos, part.suffix)) {
          push(State{Kind::kFrom, s.index + 1, s.pos + part.suffix.size(), 0, 0, false,
                     record(s.capture, s.index, std::pair(s.capture_start, s.pos))});
        }
        if (repeats) {
          // Repetitions are joined by the suffix and then the prefix, and capture_start stays at
          // the first one. For "/:x+" on "/a/b" the group starts at 1, ends at 2, meets the
          // separator "/" and ends again at 4, so x is "a/b".
          const std::string separator = part.suffix + part.prefix;
          if (literal(s.pos, separator)) {
            // With an empty separator the next repetition must consume a character, or the
            // position would not advance.
            push(State{Kind::kInner, s.index, s.pos + separator.size(), s.capture_start, 0,
                       separator.empty(), s.capture});
          }
        }
        return;
      }
    }
  }

  // Candidate ends of a group's text: ascending for segment wildcards (lazy), descending for
  // full wildcards and regular expressions (greedy). `count` carries the cursor.
  std::size_t first_candidate(const State& s) const {
    const Part& part = c_.parts_[s.index];
    if (part.type == PartType::kSegmentWildcard) return s.pos + 1;
    if (part.type == PartType::kFullWildcard) {
      // Like '.' in a regular expression, a full wildcard stops before a line break. With none
      // ahead, the search gives npos and the minimum is the input's end.
      return std::min(in_.size(), in_.find_first_of("\r\n", s.pos));
    }
    return in_.size();
  }

  std::optional<std::size_t> next_candidate(State& s) {
    const Part& part = c_.parts_[s.index];
    const std::size_t min_end = s.nonempty ? s.pos + 1 : s.pos;
    if (part.type == PartType::kSegmentWildcard) {
      const std::size_t end = s.count;
      if (end > in_.size()) return std::nullopt;
      // Ends grow by one, so checking the newest character keeps the whole segment free of the
      // delimiter. An empty delimiter sets no limit.
      const char last = in_[end - 1];
      if (!c_.options_.delimiter.empty() && last == c_.options_.delimiter[0]) return std::nullopt;
      s.count = end + 1;
      return end;
    }
    if (part.type == PartType::kRegexp) {
      std::vector<std::size_t>& ends = candidates_[s.tried];
      while (s.count < ends.size()) {
        const std::size_t end = ends[s.count++];
        if (end >= min_end) return end;
      }
      ends = {};  // exhausted: give the memory back
      return std::nullopt;
    }
    // Descending: `count` is the next end to try, or kNoCapture once all are tried.
    if (s.count != kNoCapture && s.count >= min_end) {
      const std::size_t end = s.count;
      s.count = end == 0 ? kNoCapture : end - 1;
      return end;
    }
    return std::nullopt;
  }

  GroupList groups(std::size_t capture) const {
    std::vector<std::optional<std::pair<std::size_t, std::size_t>>> ranges(c_.parts_.size());
    std::vector<bool> seen(c_.parts_.size());
    // Follows the chain from the newest record back, so a part's latest record wins.
    for (std::size_t r = capture; r != kNoCapture; r = records_[r].parent) {
      if (seen[records_[r].part]) continue;
      seen[records_[r].part] = true;
      ranges[records_[r].part] = records_[r].range;
    }
    GroupList list;
    for (std::size_t i = 0; i < c_.parts_.size(); ++i) {
      const Part& part = c_.parts_[i];
      if (part.type == PartType::kFixedText) continue;
      std::optional<std::string> value;
      if (ranges[i])
        value = std::string(in_.substr(ranges[i]->first, ranges[i]->second - ranges[i]->first));
      list.emplace_back(part.name, std::move(value));
    }
    return list;
  }

  const Component& c_;
  std::string_view in_;
  std::vector<State> stack_;
  std::vector<CaptureRecord> records_;
  std::vector<std::vector<std::size_t>> candidates_;
  std::unordered_set<std::uint64_t> visited_;
};

Result<Component> Component::compile(std::string_view pattern, const PatternOptions& options,
                                     const EncodingCallback& encode) {
  auto parts = parse_pattern_string(url_detail::decode_utf8(pattern), options, encode);
  if (!parts) return fail(parts.error());
  Component component;
  component.parts_ = std::move(*parts);
  component.options_ = options;
  component.pattern_string_ = generate_pattern_string(component.parts_, options);
  // Indexed by part, with null for parts of other types, so that expand can look up an expression
  // with the state's part index.
  component.regexps_.resize(component.parts_.size());
  for (std::size_t i = 0; i < component.parts_.size(); ++i) {
    const Part& part = component.parts_[i];
    if (part.type != PartType::kRegexp) continue;
    auto regexp = Regexp::compile(part.value, options.ignore_case);
    if (!regexp) return fail(regexp.error());
    component.regexps_[i] = std::make_shared<const Regexp>(std::move(*regexp));
  }
  return component;
}

std::optional<GroupList> Component::match(std::string_view input) const {
  return Matcher(*this, input).run();
}

}  // namespace quillmere::url_pattern_detail
