/*
 * Splits a pattern, held as code points, into tokens in one left-to-right pass that closes with a
 * kEnd token. run() chooses by the first character and hands names and regexp groups to their own
 * scanners. index_ marks where the current token starts and next_ how far reading has gone; add()
 * records a token and moves index_ on, which is what makes the loop advance. error() applies the
 * policy: bad input either stops the pass or becomes a token.
 */
#include "base/url_pattern/tokenizer.h"

#include "base/url_pattern/identifier.h"

namespace quillmere::url_pattern_detail {
namespace {

constexpr std::string_view kTokenizeError = "invalid pattern: ";

class Tokenizer {
 public:
  Tokenizer(std::u32string_view input, TokenizePolicy policy) : input_(input), policy_(policy) {}

  Result<std::vector<Token>> run() {
    while (index_ < input_.size()) {
      // Starts again from index_, since a regexp scan that failed in lenient mode can leave next_
      // further on.
      next_ = index_;
      const char32_t c = next_code_point();
      bool ok = true;
      if (c == U'*') {
        add(TokenType::kAsterisk);
      } else if (c == U'+' || c == U'?') {
        add(TokenType::kOtherModifier);
      } else if (c == U'\\') {
        // Tested first because next_code_point() does not check for the end of the input.
        if (index_ == input_.size() - 1) {
          ok = error(next_, index_, "trailing backslash");
        } else {
          const std::size_t escaped = next_;
          next_code_point();
          // The value leaves out the backslash, while the token's index still points at it.
          add(TokenType::kEscapedChar, next_, escaped, next_ - escaped);
        }
      } else if (c == U'{') {
        add(TokenType::kOpen);
      } else if (c == U'}') {
        add(TokenType::kClose);
      } else if (c == U':') {
        ok = name();
      } else if (c == U'(') {
        ok = regexp();
      } else {
        add(TokenType::kChar);
      }
      if (!ok) return fail(error_);
    }
    add(TokenType::kEnd, index_, index_, 0);
    // Moves the tokens out of the object, so run() is good for one call.
    return std::move(tokens_);
  }

 private:
  char32_t next_code_point() { return input_[next_++]; }

  void add(TokenType type, std::size_t next, std::size_t value_pos, std::size_t length) {
    tokens_.push_back(Token{type, index_, std::u32string(input_.substr(value_pos, length))});
    index_ = next;
  }
  void add(TokenType type) { add(type, next_, index_, next_ - index_); }

  // Returns false to stop a strict pass. Otherwise it records the text from value_pos up to next
  // as invalid and scanning resumes at next. name() and regexp() pass the position after the
  // opening character, so just the ":" or "(" becomes invalid and the rest is tokenized afresh.
  bool error(std::size_t next, std::size_t value_pos, std::string_view what) {
    if (policy_ == TokenizePolicy::kStrict) {
      error_ = std::string(kTokenizeError) + std::string(what);
      return false;
    }
    add(TokenType::kInvalidChar, next, value_pos, next - value_pos);
    return true;
  }

  // Takes the longest run of name characters after the colon, telling the check which one is
  // first: ":id/" gives the value "id".
  bool name() {
    const std::size_t start = next_;
    std::size_t position = start;
    while (position < input_.size()) {
      const char32_t c = input_[position];
      if (!is_name_code_point(c, position == start)) break;
      ++position;
    }
    if (position <= start) return error(start, index_, "missing group name");
    add(TokenType::kName, position, start, position - start);
    return true;
  }

  // Scans to the parenthesis that closes the group by counting depth. For "(a(?:b)c)" the depth
  // goes 1, 2, 1, 0 and the value is "a(?:b)c". A nested group must open with "(?".
  bool regexp() {
    int depth = 1;
    const std::size_t start = next_;
    std::size_t position = start;
    while (position < input_.size()) {
      char32_t c = input_[position];
      next_ = position + 1;
      if (c >= 0x80) return error(start, index_, "non-ASCII regular expression");
      if (position == start && c == U'?') return error(start, index_, "group starts with '?'");
      if (c == U'\\') {
        if (position == input_.size() - 1) return error(start, index_, "trailing backslash");
        c = next_code_point();
        if (c >= 0x80) return error(start, index_, "non-ASCII regular expression");
        // Steps over both characters of an escape at once, so "\)" leaves the depth unchanged.
        position = next_;
        continue;
      }
      if (c == U')') {
        if (--depth == 0) {
          position = next_;
          break;
        }
      } else if (c == U'(') {
        ++depth;
        // Must precede the next check, which reads the character after the parenthesis.
        if (position == input_.size() - 1) return error(start, index_, "unclosed group");
        if (input_[next_] != U'?') return error(start, index_, "capturing group in group");
      }
      position = next_;
    }
    if (depth != 0) return error(start, index_, "unclosed group");
    // position is now one past the closing parenthesis, which the value leaves out; in the example
    // above, 9 - 1 - 1 = 7.
    const std::size_t length = position - start - 1;
    if (length == 0) return error(start, index_, "empty group");
    add(TokenType::kRegexp, position, start, length);
    return true;
  }

  std::u32string_view input_;
  TokenizePolicy policy_;
  std::size_t index_ = 0;
  std::size_t next_ = 0;
  std::vector<Token> tokens_;
  std::string error_;
};

}  // namespace

Result<std::vector<Token>> tokenize(std::u32string_view input, TokenizePolicy policy) {
  return Tokenizer(input, policy).run();
}

}  // namespace quillmere::url_pattern_detail
