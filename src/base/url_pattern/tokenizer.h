#pragma once

// The URL pattern tokenizer.

#include <cstddef>
#include <string>
#include <vector>

#include "base/error.h"

namespace quillmere::url_pattern_detail {

enum class TokenType {
  kOpen,
  kClose,
  kRegexp,
  kName,
  kChar,
  kEscapedChar,
  kOtherModifier,
  kAsterisk,
  kEnd,
  kInvalidChar,
};

struct Token {
  TokenType type = TokenType::kEnd;
  std::size_t index = 0;  // code point index of the token in the input
  std::u32string value;
};

// Strict tokenizing fails on malformed input; lenient tokenizing (used for constructor
// strings) turns it into invalid-char tokens.
enum class TokenizePolicy { kStrict, kLenient };

Result<std::vector<Token>> tokenize(std::u32string_view input, TokenizePolicy policy);

}  // namespace quillmere::url_pattern_detail
