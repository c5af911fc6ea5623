/*
 * Checks how malformed UTF-8 is found, measured and repaired. One table feeds whole strings to
 * repair_utf8 and is_valid_utf8 and holds the two to agreeing with each other; the other asks
 * decode_utf8_sequence for a single sequence at a given position. Both tables expect the same
 * split of bad input, one U+FFFD for each longest run of bytes that could have begun a valid
 * character, so a change to that rule has to be made in both.
 */
#include "base/utf8.h"

#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

// A macro rather than a constant, because adjacent string literals join only when they are
// literals: U_FFFD "A" has to become one string. It is undefined again after the table.
#define U_FFFD "\xEF\xBF\xBD"  // U+FFFD

struct RepairCase {
  std::string input;
  std::string repaired;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const RepairCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.input, c.repaired));
}

class RepairUtf8 : public testing::TestWithParam<RepairCase> {};

// Beside the expected text this checks two rules for any input: it is valid exactly when repair
// leaves it unchanged, and what repair returns is itself valid.
TEST_P(RepairUtf8, ReplacesEachMaximalSubpart) {
  EXPECT_EQ(repair_utf8(GetParam().input), GetParam().repaired);
  EXPECT_EQ(is_valid_utf8(GetParam().input), GetParam().input == GetParam().repaired);
  EXPECT_TRUE(is_valid_utf8(repair_utf8(GetParam().input)));
}

// In the Unicode example F1 80 80, E1 80 and C2 are three cut-off beginnings and give one U+FFFD
// each, while the later 80 and BF continue nothing and count singly. E0 80 80 gives three, since
// 80 may not follow E0 and so no byte joins another. Literals are split before letters such as A
// or d, which would otherwise extend the \x escape, and text holding a NUL needs its length given.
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
                               "ok" U_FFFD "done"}),
    CaseNames(&RepairCase::input));

#undef U_FFFD

struct SequenceCase {
  std::string bytes;
  // Where decoding starts. It need not be the start of a character: position 1 of E2 82 AC is a
  // lone continuation byte, and the decoder does not look back.
  std::size_t pos;
  // Needed beside code_point, because U+FFFD is also what a correctly encoded replacement
  // character decodes to.
  bool valid;
  char32_t code_point;
  // Bytes taken up by the sequence, or by the malformed run a caller has to step over. It is at
  // least 1 in these cases, bad input included, so a loop that adds it to its position moves on.
  std::size_t length;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.bytes, c.pos, c.valid, c.code_point, c.length));
}

class DecodeUtf8Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(DecodeUtf8Sequence, ReadsOneSequenceOrItsMaximalSubpart) {
  const SequenceCase& c = GetParam();
  const Utf8Sequence sequence = decode_utf8_sequence(c.bytes, c.pos);
  EXPECT_EQ(sequence.valid, c.valid);
  EXPECT_EQ(sequence.code_point, c.code_point);
  EXPECT_EQ(sequence.length, c.length);
}

// C3 A9 decodes as 3 * 64 + 0x29 = 0xE9. A cut-off sequence reports the bytes that fitted: F0 9F
// 98 before an A has length 3, and E2 82 at the end has length 2. ED A0 has length 1, because A0
// is already outside what may follow ED.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DecodeUtf8Sequence,
    testing::Values(SequenceCase{"A", 0, true, U'A', 1},
                    SequenceCase{std::string("\0", 1), 0, true, 0, 1},
                    SequenceCase{"x\xC3\xA9", 1, true, 0xE9, 2},
                    SequenceCase{"\xE2\x82\xAC", 0, true, 0x20AC, 3},
                    SequenceCase{"\xF0\x9F\x98\x80", 0, true, 0x1F600, 4},
                    SequenceCase{"\xF4\x8F\xBF\xBF", 0, true, 0x10FFFF, 4},
                    SequenceCase{"\x80", 0, false, 0xFFFD, 1},          // a lone continuation
                    SequenceCase{"\xC1\xBF", 0, false, 0xFFFD, 1},      // overlong two-byte lead
                    SequenceCase{"\xE0\x9F\xBF", 0, false, 0xFFFD, 1},  // overlong three-byte
                    SequenceCase{"\xED\xA0\x80", 0, false, 0xFFFD, 1},  // surrogate U+D800
                    SequenceCase{"\xF4\x90\x80\x80", 0, false, 0xFFFD, 1},  // past U+10FFFF
                    SequenceCase{"\xF5\x80", 0, false, 0xFFFD, 1},
                    SequenceCase{"\xE2\x82", 0, false, 0xFFFD, 2},  // cut short by the end
                    SequenceCase{"\xF0\x9F\x98"
                                 "A",
                                 0, false, 0xFFFD, 3},  // cut short by another character
                    SequenceCase{"\xE2\x82\xAC", 1, false, 0xFFFD, 1}),
    CaseNames(&SequenceCase::bytes));

}  // namespace
}  // namespace quillmere
