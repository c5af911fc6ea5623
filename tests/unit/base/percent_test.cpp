#include "base/percent.h"

#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

struct CodecCase {
  std::string input;
  std::string output;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const CodecCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.input, c.output));
}

class PercentDecode : public testing::TestWithParam<CodecCase> {};

TEST_P(PercentDecode, DecodesValidEscapesOnly) {
  EXPECT_EQ(percent_decode(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PercentDecode,
    testing::Values(CodecCase{"", ""}, CodecCase{"plugin%3Aapp%7Cversion", "plugin:app|version"},
                    CodecCase{"%41%62", "Ab"}, CodecCase{"%c3%A9", "\xC3\xA9"},
                    CodecCase{"%FF%fe", "\xFF\xFE"}, CodecCase{"%00", std::string(1, '\0')},
                    CodecCase{"%", "%"}, CodecCase{"%4", "%4"}, CodecCase{"a%4", "a%4"},
                    CodecCase{"%%41", "%A"}, CodecCase{"%zz%4g", "%zz%4g"},
                    CodecCase{"a+b c", "a+b c"}, CodecCase{"%2541", "%41"}),
    CaseNames(&CodecCase::input));

class PercentDecodeUtf8 : public testing::TestWithParam<CodecCase> {};

TEST_P(PercentDecodeUtf8, RepairsTheDecodedBytes) {
  EXPECT_EQ(percent_decode_utf8(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PercentDecodeUtf8,
    testing::Values(CodecCase{"caf%C3%A9", "caf\xC3\xA9"}, CodecCase{"%FF", "\xEF\xBF\xBD"},
                    CodecCase{"%E2%82", "\xEF\xBF\xBD"},
                    CodecCase{"%E2%82%41",
                              "\xEF\xBF\xBD"
                              "A"},
                    CodecCase{"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    CodecCase{"raw \xC3\xA9 %F0%9F%98%80", "raw \xC3\xA9 \xF0\x9F\x98\x80"}),
    CaseNames(&CodecCase::input));

class EncodeUriComponent : public testing::TestWithParam<CodecCase> {};

// Expected outputs are what JavaScript's encodeURIComponent gives.
TEST_P(EncodeUriComponent, MatchesJavaScript) {
  EXPECT_EQ(encode_uri_component(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeUriComponent,
    testing::Values(CodecCase{"", ""}, CodecCase{"C:\\a b.png", "C%3A%5Ca%20b.png"},
                    CodecCase{"plugin:app|version", "plugin%3Aapp%7Cversion"},
                    CodecCase{"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
                    CodecCase{";,/?:@&=+$#", "%3B%2C%2F%3F%3A%40%26%3D%2B%24%23"},
                    CodecCase{"\"%<>[\\]^`{|}", "%22%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D"},
                    CodecCase{std::string("\0\t\n\x7f", 4), "%00%09%0A%7F"},
                    CodecCase{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                              "%C3%A9%E2%82%AC%F0%9F%98%80"},
                    CodecCase{"a\xFF"
                              "b",
                              "a%EF%BF%BDb"}),
    CaseNames(&CodecCase::input));

TEST(PercentEncode, UsesTheGivenSet) {
  EXPECT_EQ(percent_encode(" /a?b#c{}^`\"", kPathPercentEncodeSet), "%20/a%3Fb%23c%7B%7D^%60%22");
  EXPECT_EQ(percent_encode("a b\"#<>'`", kQueryPercentEncodeSet), "a%20b%22%23%3C%3E'`");
  // Differs from the plain query set above only in the apostrophe.
  EXPECT_EQ(percent_encode("a b\"#<>'`", kSpecialQueryPercentEncodeSet), "a%20b%22%23%3C%3E%27`");
  EXPECT_EQ(percent_encode("x y`#", kFragmentPercentEncodeSet), "x%20y%60#");
  // Bytes above 0x7F are encoded even with this smallest set, while '~' and the space stay.
  EXPECT_EQ(percent_encode("\x01\xC3\xA9\x7f~ ", kC0ControlPercentEncodeSet), "%01%C3%A9%7F~ ");
  EXPECT_EQ(percent_encode("u:p@h/[x]|;=", kUserinfoPercentEncodeSet),
            "u%3Ap%40h%2F%5Bx%5D%7C%3B%3D");
  EXPECT_EQ(percent_encode("$%&+,", kComponentPercentEncodeSet), "%24%25%26%2B%2C");
  // A space comes out as %20 here, not as the '+' of form encoding.
  EXPECT_EQ(percent_encode("a b*-._~!'()", kFormUrlencodedPercentEncodeSet),
            "a%20b*-._%7E%21%27%28%29");
  EXPECT_EQ(percent_encode("abc", PercentEncodeSet::of("b")), "a%62c");
}

TEST(PercentEncode, DecodeUndoesEncode) {
  std::string every_byte;
  // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  // The round trip depends on '%' being in the set. Otherwise a text such as "%41" would pass
  // unencoded and come back as "A".
  EXPECT_EQ(percent_decode(percent_encode(every_byte, kComponentPercentEncodeSet)), every_byte);
}

}  // namespace
}  // namespace quillmere
