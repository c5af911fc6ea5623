#include "base/startup_trace.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(StartupTraceTest, OnlyANonEmptyValueTurnsTracingOn) {
  const struct {
    std::optional<std::string> value;
    bool on;
  } cases[] = {{std::nullopt, false}, {"", false}, {"1", true}, {"0", true}, {"yes", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(startup_trace_requested(c.value), c.on) << c.value.value_or("(unset)");
  }
}

TEST(StartupTraceTest, LineNamesTheTimeAndTheStep) {
  EXPECT_EQ(startup_trace_line("window shown", 1765665028123456),
            "startup-trace 1765665028123456 window shown\n");
  EXPECT_EQ(startup_trace_line("host assembled", 0), "startup-trace 0 host assembled\n");
}

}  // namespace
}  // namespace quillmere
