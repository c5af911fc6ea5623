#include "base/ascii_case.h"

#include <string_view>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(ToAsciiLower, FoldsOnlyAsciiLetters) {
  const struct {
    std::string_view text;
    std::string_view lowered;
  } cases[] = {
      {"", ""},
      {"Text/HTML", "text/html"},
      {"AZaz@[`{", "azaz@[`{"},                    // the bytes on each side of the letters
      {"\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\x89"},  // "ÉTÉ": É stays as it is
      {"\xC0\xDE", "\xC0\xDE"},                    // Latin-1 capitals are no letters here
      {"IDENTITY", "identity"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_ascii_lower(c.text), c.lowered) << c.text;
}

TEST(EqualsIgnoringAsciiCase, ComparesTheFoldedTexts) {
  const struct {
    std::string_view a;
    std::string_view b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"Content-Type", "content-type", true},
      {"HTTPS://", "https://", true},
      {"dark", "Dark ", false},
      {"dark", "dar", false},
      {"@", "`", false},
      {"[", "{", false},
      {"\xC3\x89", "\xC3\xA9", false},  // É and é
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equals_ignoring_ascii_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(equals_ignoring_ascii_case(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace quillmere
