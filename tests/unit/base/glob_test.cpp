#include "base/glob.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "unit/case_names.h"

namespace quillmere {
namespace {

struct GlobCase {
  const char* pattern;
  const char* text;
  bool matches;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const GlobCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.pattern), std::string_view(c.text), c.matches));
}

class GlobTest : public testing::TestWithParam<GlobCase> {};

TEST_P(GlobTest, MatchesWholeText) {
  const GlobCase& c = GetParam();
  EXPECT_EQ(glob_match(c.pattern, c.text), c.matches)
      << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GlobTest,
    testing::Values(
        // Literals: whole label, case-sensitive.
        GlobCase{"main", "main", true}, GlobCase{"main", "Main", false},
        GlobCase{"main", "main2", false}, GlobCase{"main", "mai", false}, GlobCase{"", "", true},
        GlobCase{"", "x", false},
        // '?' is exactly one character.
        GlobCase{"ma?n", "main", true}, GlobCase{"ma?n", "man", false},
        GlobCase{"ma?n", "maiin", false}, GlobCase{"?", "", false}, GlobCase{"?", "/", true},
        // '*' is any run, including none and including '/'.
        GlobCase{"*", "", true}, GlobCase{"*", "a/b/c", true},
        GlobCase{"win*", "window/settings", true}, GlobCase{"*/settings", "a/b/settings", true},
        GlobCase{"a*b*c", "a-b-x-c", true}, GlobCase{"a*b*c", "a-c-b", false},
        GlobCase{"*main", "main", true}, GlobCase{"m*n", "mn", true}, GlobCase{"*a", "aaab", false},
        GlobCase{"**", "anything", true},
        // A leading '.' is an ordinary character.
        GlobCase{"*", ".hidden", true}, GlobCase{"?hidden", ".hidden", true},
        GlobCase{".*", ".x", true}, GlobCase{".*", "x", false},
        // Sets, ranges and negated sets.
        GlobCase{"w[0-9]", "w7", true}, GlobCase{"w[0-9]", "wx", false},
        GlobCase{"[abc]x", "bx", true}, GlobCase{"[abc]x", "dx", false},
        GlobCase{"[!abc]x", "dx", true}, GlobCase{"[!abc]x", "ax", false},
        GlobCase{"[!0-9]", "/", true}, GlobCase{"[a-z]", "A", false}, GlobCase{"[]]", "]", true},
        GlobCase{"[!]]", "]", false}, GlobCase{"[!]]", "a", true}, GlobCase{"[a-]", "-", true},
        GlobCase{"[-a]", "-", true}, GlobCase{"[z-a]", "m", false}, GlobCase{"[.]x", ".x", true},
        GlobCase{"[*]", "*", true}, GlobCase{"[*]", "a", false}, GlobCase{"[?]", "?", true},
        GlobCase{"[?]", "a", false},
        // An unclosed '[' is literal.
        GlobCase{"[abc", "[abc", true}, GlobCase{"[abc", "a", false}, GlobCase{"x[", "x[", true},
        GlobCase{"*[", "ab[", true}, GlobCase{"[!", "[!", true},
        // Characters are UTF-8 sequences, not bytes.
        GlobCase{"?", "\xC3\xA9", true}, GlobCase{"??", "\xC3\xA9", false},
        GlobCase{"[\xC3\xA9]", "\xC3\xA9", true}, GlobCase{"[\xC3\xA0-\xC3\xBF]", "\xC3\xA9", true},
        GlobCase{"[!\xC3\xA9]", "\xC3\xA8", true}, GlobCase{"?", "\xFF", true},
        GlobCase{"\xFF", "\xFF", true}, GlobCase{"\xFF", "\xFE", false}),
    CaseNames(&GlobCase::pattern, &GlobCase::text));

TEST(GlobTest, ManyStarsOverALongText) {
  // Exponential for a naive recursive matcher; this one only revisits the last star.
  const std::string text(2000, 'a');
  // With no 'b' in the text, the matcher can answer only after trying the last star at each
  // remaining position. In the next call that star must stretch until the final 'a' falls on the
  // last character.
  EXPECT_FALSE(glob_match("*a*a*a*a*a*a*a*a*b", text));
  EXPECT_TRUE(glob_match("*a*a*a*a*a*a*a*a*a", text));
}

}  // namespace
}  // namespace quillmere
