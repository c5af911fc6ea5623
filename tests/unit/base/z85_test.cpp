/*
 * Checks Z85 encoding and decoding, which turn four bytes into five characters and back. Fixed
 * vectors pin the alphabet and the byte order, a round trip covers the 256 byte values, and the
 * refusal cases hold the exact error texts with their lengths and offsets.
 */
#include "base/z85.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

const std::vector<std::uint8_t> kHelloWorldBytes = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};

TEST(Z85, EncodesTheReferenceVector) {
  const auto text = z85_encode(kHelloWorldBytes);
  ASSERT_TRUE(text.has_value()) << text.error().message;
  EXPECT_EQ(*text, "HelloWorld");
}

TEST(Z85, DecodesTheReferenceVector) {
  const auto bytes = z85_decode("HelloWorld");
  ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
  EXPECT_EQ(*bytes, kHelloWorldBytes);
}

// 0xFFFFFFFF in base 85 has the digits 82, 23, 54, 12 and 0, which are the characters % n S c 0.
// No group may go above that, although five characters can spell larger numbers.
TEST(Z85, EncodesTheExtremesOfAGroup) {
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>{0, 0, 0, 0}).value(), "00000");
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}).value(), "%nSc0");
  EXPECT_EQ(z85_encode(std::vector<std::uint8_t>{}).value(), "");
  EXPECT_EQ(z85_decode("%nSc0").value(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Z85, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  const auto text = z85_encode(bytes);
  ASSERT_TRUE(text.has_value());
  // 256 bytes are 64 groups of four, and 64 * 5 = 320.
  EXPECT_EQ(text->size(), 320U);
  EXPECT_EQ(z85_decode(*text).value(), bytes);
}

TEST(Z85, RefusesInputNotInGroupsOfFour) {
  const auto result = z85_encode(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message, "Z85 input length 5 is not a multiple of 4");
}

struct BadText {
  std::string text;
  std::string error;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const BadText& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.text, c.error));
}

class Z85Refuses : public testing::TestWithParam<BadText> {};

TEST_P(Z85Refuses, WithAClearError) {
  const auto result = z85_decode(GetParam().text);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message, GetParam().error);
}

// Hello%nSc1 is one above the largest group, so its value is 2^32 and does not fit four bytes; the
// offset named is that of the group's first character. For a bad character the offset is its own,
// and the byte is shown unsigned, as 0xC3.
INSTANTIATE_TEST_SUITE_P(
    Texts, Z85Refuses,
    testing::Values(BadText{"Hell", "Z85 text length 4 is not a multiple of 5"},
                    BadText{"HelloWorld!", "Z85 text length 11 is not a multiple of 5"},
                    BadText{"Hello Worl", "invalid Z85 character 0x20 at offset 5"},
                    BadText{"Hel\"o", "invalid Z85 character 0x22 at offset 3"},
                    BadText{"Hell\xC3", "invalid Z85 character 0xC3 at offset 4"},
                    BadText{"Hello%nSc1", "Z85 group at offset 5 exceeds 4 bytes"},
                    BadText{"#####", "Z85 group at offset 0 exceeds 4 bytes"}),
    CaseNames(&BadText::text));

}  // namespace
}  // namespace quillmere
