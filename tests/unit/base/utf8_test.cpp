#include "base/utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

#define U_FFFD "\xEF\xBF\xBD"  // U+FFFD

struct RepairCase {
  std::string input;
  std::string repaired;
};

class RepairUtf8 : public testing::TestWithParam<RepairCase> {};

TEST_P(RepairUtf8, ReplacesEachMaximalSubpart) {
  EXPECT_EQ(repair_utf8(GetParam().input), GetParam().repaired);
  EXPECT_EQ(is_valid_utf8(GetParam().input), GetParam().input == GetParam().repaired);
  EXPECT_TRUE(is_valid_utf8(repair_utf8(GetParam().input)));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RepairUtf8,
    testing::Values(RepairCase{"", ""}, RepairCase{"plain ascii", "plain ascii"},
                    RepairCase{std::string("a\0b", 3), std::string("a\0b", 3)},
                    RepairCase{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
                    // Unicode's own example of the recommended practice.
                    RepairCase{"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
                               "a" U_FFFD U_FFFD U_FFFD "b" U_FFFD "c" U_FFFD U_FFFD "d"},
                    RepairCase{"\x80", U_FFFD}, RepairCase{"\xBF\x80", U_FFFD U_FFFD},
                    RepairCase{"\xC0\x80", U_FFFD U_FFFD},  // overlong two-byte lead is never valid
                    RepairCase{"\xC1\xBF", U_FFFD U_FFFD},
                    RepairCase{"\xE0\x80\x80", U_FFFD U_FFFD U_FFFD},  // overlong three-byte form
                    RepairCase{"\xE0\x9F\xBF", U_FFFD U_FFFD U_FFFD},
                    RepairCase{"\xED\xA0\x80", U_FFFD U_FFFD U_FFFD},  // surrogate U+D800
                    RepairCase{"\xED\xBF\xBF", U_FFFD U_FFFD U_FFFD},
                    RepairCase{"\xF0\x80\x80\x80",
                               U_FFFD U_FFFD U_FFFD U_FFFD},  // overlong four-byte form
                    RepairCase{"\xF4\x90\x80\x80", U_FFFD U_FFFD U_FFFD U_FFFD},  // beyond U+10FFFF
                    RepairCase{"\xF5\x80\x80\x80", U_FFFD U_FFFD U_FFFD U_FFFD},
                    RepairCase{"\xFE\xFF", U_FFFD U_FFFD},
                    RepairCase{"\xE2\x82", U_FFFD},  // truncated at the end: one subpart
                    RepairCase{"\xE2\x82"
                               "A",
                               U_FFFD "A"},
                    RepairCase{"\xF0\x9F\x98", U_FFFD},
                    RepairCase{"\xF0\x9F\x98"
                               "\xF0\x9F\x98\x80",
                               U_FFFD "\xF0\x9F\x98\x80"},
                    RepairCase{"\xC3"
                               "\xC3\xA9",
                               U_FFFD "\xC3\xA9"},
                    RepairCase{"ok\xFF"
                               "done",
                               "ok" U_FFFD "done"}));

#undef U_FFFD

}  // namespace
}  // namespace quillmere
