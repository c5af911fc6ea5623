#include "base/glob.h"

#include <cstddef>
#include <cstdint>

#include "base/utf8.h"

namespace quillmere {
namespace {

// Code point at `pos` and its length in bytes. A byte that does not begin a well-formed
// UTF-8 sequence stands for itself, mapped into the surrogate range, which no well-formed
// sequence decodes to, so it equals only the same invalid byte.
struct Char {
  std::uint32_t value;
  std::size_t size;
};

Char char_at(std::string_view s, std::size_t pos) {
  const Utf8Sequence sequence = decode_utf8_sequence(s, pos);
  if (!sequence.valid) return {0xDC00u + static_cast<std::uint8_t>(s[pos]), 1};
  return {sequence.code_point, sequence.length};
}

// A bracket set starting at `pattern[pos] == '['`. On success `end` is the position after
// its ']' and `matched` says whether `c` is in it; a set without ']' yields false.
bool match_set(std::string_view pattern, std::size_t pos, std::uint32_t c, std::size_t& end,
               bool& matched) {
  std::size_t i = pos + 1;
  bool negated = false;
  if (i < pattern.size() && pattern[i] == '!') {
    negated = true;
    ++i;
  }
  bool in_set = false;
  bool first = true;
  while (i < pattern.size()) {
    if (pattern[i] == ']' && !first) {
      end = i + 1;
      matched = in_set != negated;
      return true;
    }
    first = false;
    const Char low = char_at(pattern, i);
    i += low.size;
    if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
      const Char high = char_at(pattern, i + 1);
      i += 1 + high.size;
      if (low.value <= c && c <= high.value) in_set = true;
    } else if (low.value == c) {
      in_set = true;
    }
  }
  return false;
}

}  // namespace

bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  // Where to resume after the most recent '*': the pattern just past it, and the text
  // position it has swallowed up to. Only the last star needs revisiting.
  std::size_t star_p = std::string_view::npos;
  std::size_t star_t = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      if (pattern[p] == '*') {
        star_p = ++p;
        star_t = t;
        continue;
      }
      const Char c = char_at(text, t);
      if (pattern[p] == '?') {
        ++p;
        t += c.size;
        continue;
      }
      if (pattern[p] == '[') {
        std::size_t end = 0;
        bool matched = false;
        if (match_set(pattern, p, c.value, end, matched)) {
          if (matched) {
            p = end;
            t += c.size;
            continue;
          }
        } else if (c.value == '[') {  // unclosed: a literal '['
          ++p;
          t += c.size;
          continue;
        }
      } else {
        const Char pc = char_at(pattern, p);
        if (pc.value == c.value) {
          p += pc.size;
          t += c.size;
          continue;
        }
      }
    }
    if (star_p == std::string_view::npos) return false;
    p = star_p;
    star_t += char_at(text, star_t).size;
    t = star_t;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace quillmere
