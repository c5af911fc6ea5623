/*
 * Checks the order in which the DPI awareness functions are tried, using fakes that are either
 * absent or give a set answer. The function under test returns the calls it made, refused ones
 * included, so each case compares the whole sequence.
 */
#include "host/win32/dpi_awareness.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using Call = DpiAwarenessCall;

// Which functions exist and what each answers.
struct Availability {
  bool context = false;
  bool context_v2_succeeds = true;
  bool per_monitor = false;
  bool dpi_aware = false;
};

DpiAwarenessFunctions fake_functions(const Availability& available) {
  DpiAwarenessFunctions functions;
  if (available.context) {
    // Captures by value because the returned function outlives the parameter it reads.
    functions.set_context = [available](Call call) {
      return call == Call::kContextPerMonitorV2 ? available.context_v2_succeeds : true;
    };
  }
  if (available.per_monitor) functions.set_per_monitor = [] { return true; };
  if (available.dpi_aware) functions.set_dpi_aware = [] { return true; };
  return functions;
}

// Falling back from v2 to v1 happens within the context function. Once that function exists, the
// older ones are not called, even after v2 is refused.
TEST(DpiAwareness, TheNewestFunctionPresentDecides) {
  const struct {
    const char* name;
    Availability available;
    std::vector<Call> expected;
  } cases[] = {
      {"all present, v2 accepted", {true, true, true, true}, {Call::kContextPerMonitorV2}},
      {"v2 refused: v1, nothing else",
       {true, false, true, true},
       {Call::kContextPerMonitorV2, Call::kContextPerMonitor}},
      {"no context function", {false, true, true, true}, {Call::kProcessPerMonitor}},
      {"only the oldest", {false, true, false, true}, {Call::kProcessDpiAware}},
      {"none", {}, {}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(apply_dpi_awareness(fake_functions(test.available)), test.expected) << test.name;
  }
}

TEST(DpiAwareness, WineHasTheContextFunction) {
  // Wine 8 exports SetProcessDpiAwarenessContext, so the chain starts at per-monitor v2.
  EXPECT_TRUE(static_cast<bool>(system_dpi_awareness_functions().set_context));
}

}  // namespace
}  // namespace quillmere
