/*
 * Checks the order of steps used to bring a window to the front, with both steps replaced by
 * lambdas that record their names. Each case scripts the answers of the set step and compares the
 * recorded calls and the final result.
 */
#include "host/win32/foreground.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere {
namespace {

TEST(Foreground, AltIsPressedOnlyAfterARefusal) {
  const struct {
    const char* name;
    std::vector<bool> answers;
    std::vector<std::string> expected_calls;
    bool in_foreground;
  } cases[] = {
      {"accepted at once", {true}, {"set"}, true},
      {"refused, then accepted", {false, true}, {"set", "alt", "set"}, true},
      {"refused twice is not an error", {false, false}, {"set", "alt", "set"}, false},
  };
  for (const auto& test : cases) {
    std::vector<std::string> calls;
    std::size_t next = 0;
    const ForegroundActions actions{[&] {
                                      calls.push_back("set");
                                      // Answers are used up in order; at() throws if a third
                                      // attempt is made where two were scripted.
                                      return test.answers.at(next++);
                                    },
                                    [&] { calls.push_back("alt"); }};
    EXPECT_EQ(force_foreground(actions), test.in_foreground) << test.name;
    EXPECT_EQ(calls, test.expected_calls) << test.name;
  }
}

}  // namespace
}  // namespace quillmere
