// Runs a compiled group expression as an NFA simulation with an explicit thread list.
#include <algorithm>

#include "base/url/text.h"
#include "base/url_pattern/regexp.h"

namespace quillmere::url_pattern_detail {
namespace {

using Op = Regexp::Op;

bool is_word(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         c == U'_';
}

}  // namespace

// Case folding comes before negation, so both cases of a letter are in or out together. With
// ignore_case_ set, [^a] rejects 'A': 'A' is in no range, 'A' ^ 0x20 is 'a', found turns true and
// equals negated, so the result is false.
bool Regexp::class_matches(const CharClass& cls, char32_t c) const {
  const auto in = [&](char32_t v) {
    return std::any_of(cls.ranges.begin(), cls.ranges.end(),
                       [&](const auto& r) { return v >= r.first && v <= r.second; });
  };
  bool found = in(c);
  if (!found && ignore_case_ && ((c | 0x20) >= U'a' && (c | 0x20) <= U'z')) found = in(c ^ 0x20);
  return found != cls.negated;
}

std::vector<std::size_t> Regexp::run(std::string_view input, std::size_t start,
                                     bool first_only) const {
  std::vector<std::size_t> ends;
  std::vector<std::size_t> current, next, stack;
  // Holds the generation in which each instruction was last visited, with -1 meaning not yet.
  // Skipping visited instructions keeps each thread list no longer than the program and ends loops
  // whose body consumes nothing, such as (?:^)*.
  std::vector<std::size_t> stamp(program_.size(), static_cast<std::size_t>(-1));
  std::size_t generation = 0;
  const auto at = [&](std::size_t pos) -> char32_t {
    return static_cast<unsigned char>(input[pos]);
  };
  // Follows the non-consuming instructions from `pc` in order of preference. In first-only
  // mode a match cuts every less preferred thread.
  const auto add = [&](std::vector<std::size_t>& list, std::size_t pc, std::size_t pos) {
    stack.assign(1, pc);
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      if (stamp[i] == generation) continue;
      stamp[i] = generation;
      const Inst& inst = program_[i];
      switch (inst.op) {
        case Op::kJump:
          stack.push_back(inst.x);
          break;
        case Op::kSplit:
          stack.push_back(inst.y);
          // The stack pops the last push first, so x goes on after y to be followed first. The
          // order of the thread list is the order of preference.
          stack.push_back(inst.x);
          break;
        case Op::kLineStart:
          if (pos == 0) stack.push_back(i + 1);
          break;
        case Op::kLineEnd:
          if (pos == input.size()) stack.push_back(i + 1);
          break;
        case Op::kWordBoundary:
        case Op::kNotWordBoundary: {
          const bool before = pos > 0 && is_word(at(pos - 1));
          const bool after = pos < input.size() && is_word(at(pos));
          if ((before != after) == (inst.op == Op::kWordBoundary)) stack.push_back(i + 1);
          break;
        }
        case Op::kMatch:
          if (first_only) {
            ends.assign(1, pos);
            // Dropping the stack cuts only threads less preferred than this match. Those already
            // in the list run on and may overwrite ends: on "aaa", a+ records 1, 2 and then 3,
            // while a+? stops at 1.
            stack.clear();
            return true;
          }
          // Positions only grow during a run, so ends is in ascending order; match_ends relies on
          // this when it walks it backwards.
          if (ends.empty() || ends.back() != pos) ends.push_back(pos);
          break;
        default:
          list.push_back(i);
      }
    }
    return false;
  };
  // Generation 0 covers the closure at start, which also records an empty match there, even when
  // start is the end of the input.
  add(current, 0, start);
  for (std::size_t pos = start; pos < input.size() && !current.empty(); ++pos) {
    ++generation;
    next.clear();
    const char32_t c = at(pos);
    for (std::size_t i : current) {
      const Inst& inst = program_[i];
      bool ok = false;
      switch (inst.op) {
        case Op::kChar:
          ok = ignore_case_ ? url_detail::ascii_lower(c) == url_detail::ascii_lower(inst.c)
                            : c == inst.c;
          break;
        case Op::kAny:
          ok = c != U'\n' && c != U'\r';
          break;
        case Op::kClass:
          ok = class_matches(classes_[inst.x], c);
          break;
        default:
          break;
      }
      // A consuming instruction continues at the one after it. A true result means a first-only
      // match, so the remaining, less preferred threads of current are not advanced.
      if (ok && add(next, i + 1, pos + 1)) break;
    }
    std::swap(current, next);
  }
  return ends;
}

std::vector<std::size_t> Regexp::match_ends(std::string_view input, std::size_t start) const {
  std::vector<std::size_t> all = run(input, start, false);
  if (all.empty()) return all;
  // front() has an element here: the first-only run drops threads only once it has recorded a
  // match, so it finds one whenever the full run does.
  const std::size_t preferred = run(input, start, true).front();
  std::vector<std::size_t> ordered{preferred};
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (*it != preferred) ordered.push_back(*it);
  }
  return ordered;
}

}  // namespace quillmere::url_pattern_detail
