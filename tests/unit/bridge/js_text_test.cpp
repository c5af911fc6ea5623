/*
 * Checks the escaping that lets JSON text stand inside a single-quoted JavaScript string, the
 * JSON.parse form built from it, and the function that computes that form's length.
 */
#include "bridge/js_text.h"

#include <gtest/gtest.h>

#include "bridge/delivery.h"

namespace quillmere {
namespace {

TEST(EscapeSingleQuoted, EscapesQuotesBackslashesAndEveryLineBreak) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // Each backslash doubles, so the JSON escape \\\" survives as \\\\\". U+2027, right before the
  // two escaped separators, stays as it is.
  const Case cases[] = {
      {R"({"a":"b"})", R"({"a":"b"})"},
      {R"(["it's"])", R"(["it\'s"])"},
      {R"(["a\"b\\c"])", R"(["a\\"b\\\\c"])"},
      {"{\n  \"a\": 1\r\n}", "{\\n  \"a\": 1\\r\\n}"},
      {"[\"\xE2\x80\xA8\",\"\xE2\x80\xA9\"]", "[\"\\u2028\",\"\\u2029\"]"},
      {"[\"\xE2\x80\xA7\"]", "[\"\xE2\x80\xA7\"]"},  // U+2027 stays
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(escape_single_quoted(c.input), c.expected) << c.input;
}

TEST(JsonParseExpression, WrapsTheEscapedText) {
  EXPECT_EQ(json_parse_expression("{\"a\":'x'}"), R"(JSON.parse('{"a":\'x\'}'))");
}

TEST(JsonParseExpressionLength, CountsUtf16UnitsOfTheBuiltForm) {
  // ASCII forms: one unit per byte.
  const std::string texts[] = {
      "{}",
      "[\"it's\"]",
      "{\n\"a\":\"\\\\\"\r}",
      "[\"\xE2\x80\xA8\"]",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(json_parse_expression_length(text), json_parse_expression(text).size()) << text;
  }
  // The wrapper's 14 units plus the text: é is two bytes but one unit, giving 5; the emoji is four
  // bytes but two units, giving 6.
  EXPECT_EQ(json_parse_expression_length("[\"\xC3\xA9\"]"), 14u + 5u);
  EXPECT_EQ(json_parse_expression_length("[\"\xF0\x9F\x98\x80\"]"), 14u + 6u);  // surrogate pair
}

}  // namespace
}  // namespace quillmere
