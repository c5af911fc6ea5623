/*
 * Checks how split_command_key cuts a command key into a group and a command. One table drives a
 * single parameterised test that compares the flag and both parts for each row, so a further case
 * needs only another row. Keys that are no group command must also leave both parts empty.
 */
#include "access/command_key.h"

#include <ostream>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

struct SplitCase {
  const char* key;
  bool is_group_command;
  const char* group;
  const char* command;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(std::string_view(c.key), c.is_group_command,
                                                  std::string_view(c.group),
                                                  std::string_view(c.command)));
}

class SplitCommandKeyTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandKeyTest, Splits) {
  const SplitCase& c = GetParam();
  const CommandKeyParts parts = split_command_key(c.key);
  EXPECT_EQ(parts.is_group_command, c.is_group_command);
  EXPECT_EQ(parts.group, c.group);
  EXPECT_EQ(parts.command, c.command);
}

// The prefix must stand at the very start and in lower case, so "Plugin:app|x" and " plugin:app|x"
// are not group commands. After it the first bar ends the group and a second ends the command:
// "plugin:window|set_title|more" gives "window" and "set_title", and "plugin:window||x" gives an
// empty command.
INSTANTIATE_TEST_SUITE_P(
    Keys, SplitCommandKeyTest,
    testing::Values(SplitCase{"plugin:window|internal_toggle_maximize", true, "window",
                              "internal_toggle_maximize"},
                    SplitCase{"plugin:__SHELL_CHANNEL__|fetch", true, "__SHELL_CHANNEL__", "fetch"},
                    SplitCase{"plugin:", true, "", ""}, SplitCase{"plugin:app", true, "app", ""},
                    SplitCase{"plugin:app|", true, "app", ""},
                    SplitCase{"plugin:|version", true, "", "version"},
                    SplitCase{"plugin:window|set_title|more", true, "window", "set_title"},
                    SplitCase{"plugin:window||x", true, "window", ""},
                    SplitCase{"plugin", false, "", ""}, SplitCase{"Plugin:app|x", false, "", ""},
                    SplitCase{" plugin:app|x", false, "", ""}, SplitCase{"greet", false, "", ""},
                    SplitCase{"", false, "", ""}),
    CaseNames(&SplitCase::key));

}  // namespace
}  // namespace quillmere
