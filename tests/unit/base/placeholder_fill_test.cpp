#include "base/placeholder_fill.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

struct FillCase {
  std::string text;
  std::vector<PlaceholderValue> values;
  std::string filled;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " with {";
  for (const PlaceholderValue& v : c.values) {
    *os << " " << ::testing::PrintToString(v.placeholder) << ": "
        << ::testing::PrintToString(v.value);
  }
  *os << " } -> " << ::testing::PrintToString(c.filled);
}

class FillPlaceholders : public testing::TestWithParam<FillCase> {};

TEST_P(FillPlaceholders, ReplacesEachOccurrenceOnce) {
  EXPECT_EQ(fill_placeholders(GetParam().text, GetParam().values), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, FillPlaceholders,
    testing::Values(FillCase{"", {{"{a}", "1"}}, ""},
                    FillCase{"no placeholder", {{"{a}", "1"}}, "no placeholder"},
                    FillCase{"{a}", {}, "{a}"},
                    FillCase{"<{a}|{b}|{a}>", {{"{a}", "1"}, {"{b}", "two"}}, "<1|two|1>"},
                    // An inserted value that looks like a placeholder stays as it is.
                    FillCase{"{a}{b}", {{"{a}", "{b}"}, {"{b}", "{a}"}}, "{b}{a}"},
                    FillCase{"{a}", {{"{a}", "{a}{a}"}}, "{a}{a}"},
                    // Placeholders starting at the same place: the first listed wins.
                    FillCase{"__X__Y__", {{"__X__", "x"}, {"__X__Y__", "xy"}}, "xY__"},
                    FillCase{"__X__Y__", {{"__X__Y__", "xy"}, {"__X__", "x"}}, "xy"},
                    // The leftmost occurrence wins, whatever the order of the list.
                    FillCase{"ab", {{"b", "2"}, {"ab", "12"}}, "12"},
                    FillCase{"{{a}}", {{"{a}", ""}}, "{}"}),
    CaseNames(&FillCase::text));

}  // namespace
}  // namespace quillmere
