/*
 * Checks the growing pauses between retries: they double up to a limit, and start_over returns to
 * the first one.
 */
#include "host/retry_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere {
namespace {

using std::chrono::seconds;

// Takes the schedule by reference, so every call moves it on and a later call continues where this
// one ended.
std::vector<long> pauses(RetrySchedule& schedule, int count) {
  std::vector<long> taken;
  for (int i = 0; i < count; ++i) taken.push_back(schedule.next_pause().count());
  return taken;
}

TEST(RetryScheduleTest, PausesDoubleFromFiveSecondsAndStayAtFiveMinutes) {
  RetrySchedule schedule;
  // Doubling 160 would give 320, which the limit cuts to 300.
  EXPECT_EQ(pauses(schedule, 10), (std::vector<long>{5, 10, 20, 40, 80, 160, 300, 300, 300, 300}));
}

TEST(RetryScheduleTest, StartingOverBeginsWithTheShortestPause) {
  RetrySchedule schedule;
  // Eight pauses run into the limit, so the reset is tested from there.
  pauses(schedule, 8);
  schedule.start_over();
  EXPECT_EQ(pauses(schedule, 3), (std::vector<long>{5, 10, 20}));
}

}  // namespace
}  // namespace quillmere
