#pragma once

// The regular expressions of URL pattern groups ("(\\d+)"): the Unicode-mode syntax without
// captures, lookaround or property escapes, run as an NFA simulation in time linear in the
// input and without recursion, so hostile URLs cannot exhaust the stack.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace quillmere::url_pattern_detail {

class Regexp {
 public:
  static Result<Regexp> compile(std::string_view source, bool ignore_case);

  // Every end e for which input[start, e) matches the expression (which sees the whole input
  // for anchors and word boundaries): the expression's own first choice first, then the
  // others in descending order.
  std::vector<std::size_t> match_ends(std::string_view input, std::size_t start) const;

  enum class Op : std::uint8_t {
    kChar,
    kAny,
    kClass,
    kSplit,
    kJump,
    kLineStart,
    kLineEnd,
    kWordBoundary,
    kNotWordBoundary,
    kMatch
  };
  struct Inst {
    Op op = Op::kMatch;
    char32_t c = 0;     // kChar
    std::size_t x = 0;  // kSplit (preferred), kJump target, kClass index
    std::size_t y = 0;  // kSplit alternative
  };
  struct CharClass {
    std::vector<std::pair<char32_t, char32_t>> ranges;
    bool negated = false;
  };

 private:
  std::vector<std::size_t> run(std::string_view input, std::size_t start, bool first_only) const;
  bool class_matches(const CharClass& cls, char32_t c) const;

  std::vector<Inst> program_;
  std::vector<CharClass> classes_;
  bool ignore_case_ = false;
};

}  // namespace quillmere::url_pattern_detail
