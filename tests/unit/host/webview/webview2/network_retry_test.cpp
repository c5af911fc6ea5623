// The Windows retry of the application's address: a network that comes up retries an armed
// failure at once, once; nothing is retried without a failure or after a success. (The timed
// pauses are the shared schedule's, and the whole-program test sees the first one.)
#include <gtest/gtest.h>

#include "host/webview/webview2/network_retry.h"

namespace quillmere {
namespace {

TEST(WindowsNetworkRetry, ANetworkComingUpRetriesAnArmedFailureOnce) {
  struct Row {
    const char* name;
    bool arm;
    bool succeed;  // a page loaded after the arming
    int network_reports;
    int expected_retries;
  };
  const Row rows[] = {
      {"nothing failed", false, false, 1, 0},
      {"a failure, one report", true, false, 1, 1},
      {"a failure, two reports", true, false, 2, 1},
      {"a failure, then a page loaded", true, true, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int retries = 0;
    WindowsNetworkRetry retry([&retries] { ++retries; }, nullptr);
    if (row.arm) retry.arm();
    if (row.succeed) retry.succeeded();
    for (int report = 0; report < row.network_reports; ++report) retry.network_back();
    EXPECT_EQ(retries, row.expected_retries);
    EXPECT_FALSE(retry.armed());
  }
}

}  // namespace
}  // namespace quillmere
