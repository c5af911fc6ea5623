#pragma once

// Readable names for parameterised cases, in place of gtest's 0, 1, 2, ...:
//   INSTANTIATE_TEST_SUITE_P(Keys, SplitTest, testing::Values(...), CaseNames(&SplitCase::key));

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/hex_digits.h"

namespace quillmere {

// A text as a gtest name (ASCII letters, digits and '_' only): letters and digits stay, a byte
// outside printable ASCII becomes 'x' and its two hex digits, a '-' that starts a number
// becomes "minus", and any other character only separates the pieces by one '_'.
inline std::string gtest_name(std::string_view text) {
  std::string name;
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  bool separate = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto byte = static_cast<unsigned char>(ch);
    const bool letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    if (letter || is_digit(ch)) {
      if (separate && !name.empty()) name += '_';
      name += ch;
      separate = false;
    } else if (ch == '-' && (name.empty() || separate) && i + 1 < text.size() &&
               is_digit(text[i + 1])) {
      if (!name.empty()) name += '_';
      name += "minus";
      separate = true;
    } else if (byte >= 0x20 && byte < 0x7f) {
      separate = true;
    } else {
      if (!name.empty()) name += '_';
      name += 'x';
      name += kUpperHexDigits[byte >> 4];
      name += kUpperHexDigits[byte & 0xf];
      separate = true;
    }
  }
  return name;
}

// The name itself, or with _2, _3, ... when a case before it in the suite has it. gtest asks
// for the names of one suite's cases in order from index 0 (again for each of its tests) and
// refuses a suite whose names repeat.
inline std::string unique_case_name(std::string name, std::size_t index) {
  static std::vector<std::string> earlier;
  earlier.resize(index);
  const auto taken = [&](const std::string& candidate) {
    for (const std::string& given : earlier) {
      if (given == candidate) return true;
    }
    return false;
  };
  std::string unique = name;
  for (int n = 2; taken(unique); ++n) unique = name + "_" + std::to_string(n);
  earlier.push_back(unique);
  return unique;
}

// INSTANTIATE_TEST_SUITE_P's name generator: a case is named after what the given fields (or
// callables) hold, texts or integers, each made a gtest name and joined by '_'; with none
// given, after the parameter itself. A case whose texts leave nothing is "empty" when they are
// empty and "symbols" otherwise; a name of digits only starts with 'n'.
template <typename... Fields>
class CaseNames {
 public:
  explicit CaseNames(Fields... fields) : fields_(std::move(fields)...) {}

  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name;
    bool blank = true;
    if constexpr (sizeof...(Fields) == 0) {
      append(name, blank, info.param);
    } else {
      std::apply(
          [&](const auto&... field) { (append(name, blank, std::invoke(field, info.param)), ...); },
          fields_);
    }
    if (name.empty()) name = blank ? "empty" : "symbols";
    // Digits alone would read as gtest's own numbering of the cases.
    if (name.find_first_not_of("0123456789") == std::string::npos) name.insert(0, "n");
    return unique_case_name(std::move(name), info.index);
  }

 private:
  template <typename Value>
  static void append(std::string& name, bool& blank, const Value& value) {
    std::string piece;
    if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
      const std::string_view text = value;
      blank = blank && text.empty();
      piece = gtest_name(text);
    } else {
      static_assert(std::is_integral_v<Value> && !std::is_same_v<Value, bool>,
                    "a case is named after texts and integers");
      blank = false;
      piece = gtest_name(std::to_string(value));
    }
    if (piece.empty()) return;
    if (!name.empty()) name += '_';
    name += piece;
  }

  std::tuple<Fields...> fields_;
};

}  // namespace quillmere
