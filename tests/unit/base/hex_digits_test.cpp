#include "base/hex_digits.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(HexDigitValue, TakesOnlyAsciiHexDigitsOfEitherCase) {
  const struct {
    char32_t c;
    int value;
  } cases[] =
      {
          {U'0', 0},     {U'9', 9},  {U'a', 10},      {U'f', 15}, {U'A', 10},
          {U'F', 15},    {U'/', -1}, {U':', -1},      {U'`', -1}, {U'g', -1},
          {U'@', -1},    {U'G', -1}, {U'\uFF10', -1},  // FULLWIDTH DIGIT ZERO
          {0x10030, -1},  // '0' plus 0x10000: only the low bits look like a digit
      };
  for (const auto& c : cases) EXPECT_EQ(hex_digit_value(c.c), c.value) << std::hex << +c.c;
}

TEST(HexDigitValue, BytesOfATextAboveAsciiAreNoDigits) {
  // 0xB0 and 0xC1 would be '0' and 'A' if only their low seven bits counted.
  for (const char byte : {'\xB0', '\xC1', '\xE6', '\xFF'}) {
    EXPECT_EQ(hex_digit_value(byte), -1) << +static_cast<unsigned char>(byte);
  }
  EXPECT_EQ(hex_digit_value('7'), 7);
  EXPECT_EQ(hex_digit_value('e'), 14);
}

TEST(HexByteText, WritesZeroXAndTwoUpperCaseDigits) {
  EXPECT_EQ(hex_byte_text(0x00), "0x00");
  EXPECT_EQ(hex_byte_text(0x0A), "0x0A");
  EXPECT_EQ(hex_byte_text(0xFF), "0xFF");
}

}  // namespace
}  // namespace quillmere
