#include "base/json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

TEST(CompactJson, WritesNoWhitespaceBetweenTokens) {
  // nlohmann::json keeps object members sorted by name, which is why "a" comes out before "b".
  const auto value =
      nlohmann::json::parse(R"( { "b" : [ 1 , 2.5 , null ] , "a" : { "x" : true } } )");
  EXPECT_EQ(to_compact_json(value), R"({"a":{"x":true},"b":[1,2.5,null]})");
}

TEST(CompactJson, WritesNonFiniteNumbersAsNull) {
  // JSON has no way to write NaN or infinity, so null takes their place and the array keeps its
  // length.
  nlohmann::json value = nlohmann::json::array();
  value.push_back(std::numeric_limits<double>::quiet_NaN());
  value.push_back(std::numeric_limits<double>::infinity());
  EXPECT_EQ(to_compact_json(value), "[null,null]");
}

TEST(CompactJson, RepairsInvalidUtf8InTexts) {
  // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
  // \xff escape.
  const nlohmann::json value = {{"path", std::string("a\xff"
                                                     "b")}};
  EXPECT_EQ(to_compact_json(value),
            "{\"path\":\"a\xEF\xBF\xBD"
            "b\"}");
}

TEST(CompactJson, StrictFormRefusesInvalidUtf8) {
  const nlohmann::json bad = {{"path", std::string("a\xc3(")}};
  const auto result = to_compact_json_strict(bad);
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().message.find("invalid UTF-8"), std::string::npos)
      << result.error().message;

  const auto good = to_compact_json_strict(nlohmann::json{{"k", "\xC3\xA9"}});
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(*good, "{\"k\":\"\xC3\xA9\"}");
}

struct QuoteCase {
  std::string text;
  std::string literal;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const QuoteCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.text, c.literal));
}

class JsonQuote : public testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuote, MatchesJsonStringify) {
  // Only the quote, the backslash and bytes below 0x20 are escaped. 0x7F, U+2028 and "</script>"
  // pass through unchanged, while an invalid byte becomes U+FFFD.
  EXPECT_EQ(json_quote(GetParam().text), GetParam().literal);
}

// Expected literals are what JSON.stringify gives for the same characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonQuote,
    testing::Values(QuoteCase{"", R"("")"}, QuoteCase{"main", R"("main")"},
                    QuoteCase{"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
                    QuoteCase{"\b\f\n\r\t", R"("\b\f\n\r\t")"},
                    QuoteCase{std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
                    QuoteCase{"</script>'", R"("</script>'")"}, QuoteCase{"\x7f", "\"\x7f\""},
                    QuoteCase{"\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80",
                              "\"\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80\""},
                    QuoteCase{"x\xff", "\"x\xEF\xBF\xBD\""}),
    CaseNames(&QuoteCase::text));

TEST(ParseJson, ReadsADocument) {
  const auto result = parse_json(R"({"label":"main","size":[1100,750],"ok":true})");
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ((*result)["label"], "main");
  EXPECT_EQ((*result)["size"][1], 750);
  EXPECT_EQ((*result)["ok"], true);
}

TEST(ParseJson, ReadsFromAViewThatIsNotNulTerminated) {
  const std::string buffer = "[1,2]garbage";
  const auto result = parse_json(std::string_view(buffer).substr(0, 5));
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(*result, nlohmann::json({1, 2}));
}

class ParseJsonRefuses : public testing::TestWithParam<std::string> {};

TEST_P(ParseJsonRefuses, WithTheParserMessage) {
  const auto result = parse_json(GetParam());
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().message.find("parse error"), std::string::npos)
      << result.error().message;
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseJsonRefuses,
                         testing::Values("", "   ", "[1,", "{\"a\" 1}", "1 2", "// c\n1", "[1,]",
                                         "\"a\xff\"", "'single'", "NaN"),
                         CaseNames());

TEST(ParseJson, ReadsLoneSurrogateEscapesAsReplacementCharacters) {
  struct Case {
    std::string text;
    std::string expected;  // the value's compact JSON text
  };
  const Case cases[] = {
      {R"(["\ud800"])", "[\"\xEF\xBF\xBD\"]"},
      {R"(["a\uDC00b"])",
       "[\"a\xEF\xBF\xBD"
       "b\"]"},
      {R"(["\ud800\ud800\udc00"])", "[\"\xEF\xBF\xBD\xF0\x90\x80\x80\"]"},  // lone, then a pair
      {R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},                    // a pair stays
      {R"({"\udbff":"\u00e9"})", "{\"\xEF\xBF\xBD\":\"\xC3\xA9\"}"},        // in a member name
      {R"(["\\ud800"])", R"(["\\ud800"])"},  // an escaped backslash, then plain text
      {R"(["\"\ud800"])", "[\"\\\"\xEF\xBF\xBD\"]"},
  };
  for (const Case& c : cases) {
    const auto result = parse_json(c.text);
    ASSERT_TRUE(result.has_value()) << c.text << ": " << result.error().message;
    EXPECT_EQ(to_compact_json(*result), c.expected) << c.text;
  }
  // Nothing outside strings is touched, and text without such escapes is not copied.
  EXPECT_EQ(replace_lone_surrogate_escapes(R"({"a":"\u0041"})"), std::nullopt);
  EXPECT_EQ(replace_lone_surrogate_escapes(R"(["\ud800",\ud800])"), R"(["\uFFFD",\ud800])");
  EXPECT_EQ(replace_lone_surrogate_escapes(R"(["\ud80)"), std::nullopt);
}

TEST(ParseJson, ErrorNamesThePosition) {
  const auto result = parse_json("[1,\n x]");
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().message.find("line 2"), std::string::npos) << result.error().message;
}

struct U32Case {
  std::string json;
  std::optional<std::uint32_t> number;
};

void PrintTo(const U32Case& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.json, c.number));
}

class JsonU32 : public testing::TestWithParam<U32Case> {};

TEST_P(JsonU32, TakesOnlyIntegersThatFitIn32Bits) {
  // Both nlohmann types must give the same answer; they differ in whether object members keep
  // their order.
  EXPECT_EQ(json_u32(nlohmann::json::parse(GetParam().json)), GetParam().number);
  EXPECT_EQ(json_u32(nlohmann::ordered_json::parse(GetParam().json)), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Values, JsonU32,
    testing::Values(U32Case{"0", 0u}, U32Case{"7", 7u}, U32Case{"4294967295", 4294967295u},
                    U32Case{"4294967296", std::nullopt},
                    U32Case{"18446744073709551615", std::nullopt}, U32Case{"-1", std::nullopt},
                    U32Case{"-4294967295", std::nullopt}, U32Case{"1.0", std::nullopt},
                    U32Case{"1.5", std::nullopt}, U32Case{"\"1\"", std::nullopt},
                    U32Case{"true", std::nullopt}, U32Case{"null", std::nullopt},
                    U32Case{"[1]", std::nullopt}),
    CaseNames(&U32Case::json));

}  // namespace
}  // namespace quillmere
