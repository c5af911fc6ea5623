/*
 * Pins down how JSON text becomes JavaScript source for the page: when it stands as a plain
 * literal, when it is wrapped in JSON.parse, and how callback, console and byte-array texts are
 * spelled. The wrapping tests build texts of an exact length, because they probe two edges, the
 * size threshold and the page limit.
 */
#include "bridge/delivery.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The brackets and quotes take four bytes, so length must be at least 4, or the unsigned
// subtraction wraps.
std::string array_of_length(std::size_t length) {
  // ["xxxx..."] of exactly `length` bytes
  return "[\"" + std::string(length - 4, 'x') + "\"]";
}

TEST(DeliverJson, ShortTextsGoAsTheyAre) {
  EXPECT_EQ(deliver_json_script(7, "\"Command plugin:app|version not allowed by ACL\""),
            "window.__SHELL_INTERNALS__.runCallback(7, \"Command plugin:app|version not allowed "
            "by ACL\")");
  const std::string at_threshold = array_of_length(kJsonParseThreshold);
  EXPECT_EQ(json_value_expression(at_threshold), at_threshold);
}

TEST(DeliverJson, LongObjectsAndArraysGoThroughJsonParse) {
  const std::string long_array = array_of_length(kJsonParseThreshold + 1);
  EXPECT_EQ(json_value_expression(long_array), "JSON.parse('" + long_array + "')");
  const std::string twenty_thousand = array_of_length(20000);
  EXPECT_EQ(
      deliver_json_script(4294967295u, twenty_thousand),
      "window.__SHELL_INTERNALS__.runCallback(4294967295, JSON.parse('" + twenty_thousand + "'))");
}

TEST(DeliverJson, LongTextsOfOtherKindsAreNotWrapped) {
  const std::string long_string = "\"" + std::string(20000, 'y') + "\"";
  EXPECT_EQ(json_value_expression(long_string), long_string);
}

TEST(DeliverJson, LineBreaksBetweenTokensSurviveTheWrapping) {
  // The loop stops just past the threshold, so the text does get wrapped. Raw line breaks become
  // escapes, while the backslash already inside the string is doubled.
  std::string text = "[\n";
  while (text.size() <= kJsonParseThreshold) text += "  \"a\\n'b'\",\r\n";
  text += "  0\n]";
  const std::string value = json_value_expression(text);
  EXPECT_EQ(value.find('\n'), std::string::npos);
  EXPECT_EQ(value.find('\r'), std::string::npos);
  EXPECT_TRUE(value.starts_with("JSON.parse('[\\n  \"a\\\\n\\'b\\'\",\\r\\n"));
}

TEST(DeliverJson, AFormThatWouldReachThePageLimitFallsBackToTheText) {
  const std::string text = array_of_length(kJsonParseThreshold + 10);
  // The wrapper JSON.parse('') adds 14 characters and nothing here needs escaping. A form exactly
  // as long as the limit is already refused.
  const std::size_t form_length = text.size() + 14;
  EXPECT_EQ(json_value_expression(text, form_length), text);
  EXPECT_EQ(json_value_expression(text, form_length + 1), "JSON.parse('" + text + "')");
}

TEST(ConsoleError, QuotesTheReasonAsAJsonString) {
  EXPECT_EQ(console_error_script("bad \"text\"\n"), R"(console.error("bad \"text\"\n"))");
}

TEST(ByteArrayJson, ListsTheByteNumbers) {
  EXPECT_EQ(byte_array_json({1, 2, 255}), "[1,2,255]");
  EXPECT_EQ(byte_array_json({}), "[]");
}

}  // namespace
}  // namespace quillmere
