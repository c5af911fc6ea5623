/*
 * Feeds CrashRecovery timed sequences of engine failures and checks the answer to each one. Every
 * case starts with a fresh object and passes its own times, so nothing waits on a real clock. The
 * tables pin a limit of three recoveries within a minute, after which the stopped page is shown.
 */
#include "host/crash_recovery.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere {
namespace {

using std::chrono::seconds;

// at_seconds counts from the start of the case, not from the step before.
struct Step {
  int at_seconds;
  EngineFailure failure;
  Recovery expected;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

constexpr auto kEnded = EngineFailure::kPageProcessEnded;
constexpr auto kHung = EngineFailure::kPageProcessUnresponsive;
constexpr auto kEngine = EngineFailure::kEngineEnded;
constexpr auto kByItself = EngineFailure::kRecoveredByEngine;
constexpr auto kReload = Recovery::kReload;
constexpr auto kAgain = Recovery::kMakeWebviewAgain;
constexpr auto kStopped = Recovery::kShowStoppedPage;
constexpr auto kNothing = Recovery::kNothing;

TEST(CrashRecoveryTest, AnswersEachFailureAndStopsAReloadLoop) {
  // In "only the last minute counts", the failure at 60 finds just 30 and 59, as the one at 0 is
  // exactly a minute old. At 61 there are three (30, 59, 60), so it stops. At 90 the one at 30 has
  // aged out and the stop at 61 was not counted, which leaves two and allows a reload.
  const Case cases[] = {
      {"each failure's own answer",
       {{0, kEnded, kReload},
        {70, kHung, kReload},
        {140, kEngine, kAgain},
        {210, kByItself, kNothing}}},
      {"the fourth within a minute stops",
       {{0, kEnded, kReload},
        {1, kEnded, kReload},
        {2, kEnded, kReload},
        {3, kEnded, kStopped},
        {4, kEnded, kStopped}}},
      {"a web view made again counts like a reload",
       {{0, kEnded, kReload},
        {10, kEngine, kAgain},
        {20, kHung, kReload},
        {30, kEngine, kStopped}}},
      {"what the engine recovers by itself never counts",
       {{0, kByItself, kNothing},
        {1, kByItself, kNothing},
        {2, kByItself, kNothing},
        {3, kEnded, kReload},
        {4, kByItself, kNothing},
        {5, kEnded, kReload},
        {6, kEnded, kReload},
        {7, kEnded, kStopped}}},
      {"a page up for a minute starts clean",
       {{0, kEnded, kReload},
        {1, kEnded, kReload},
        {2, kEnded, kReload},
        {62, kEnded, kReload},
        {63, kEnded, kReload},
        {64, kEnded, kReload},
        {65, kEnded, kStopped}}},
      {"only the last minute counts",
       {{0, kEnded, kReload},
        {30, kEnded, kReload},
        {59, kEnded, kReload},
        {60, kEnded, kReload},
        {61, kEnded, kStopped},
        {90, kEnded, kReload}}},
      {"stopped pages are not recoveries",
       {{0, kEnded, kReload},
        {1, kEnded, kReload},
        {2, kEnded, kReload},
        {3, kEnded, kStopped},
        {40, kEnded, kStopped},
        {60, kEnded, kReload}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrashRecovery recovery;
    // An hour past the clock's epoch, so that no step has the time of a default time_point.
    const auto start = CrashRecovery::Clock::time_point() + std::chrono::hours(1);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.at_seconds);
      EXPECT_EQ(recovery.failed(step.failure, start + seconds(step.at_seconds)), step.expected);
    }
  }
}

}  // namespace
}  // namespace quillmere
