/*
 * Drives a real event loop on the thread that runs the test and checks how tasks, quit calls and
 * Windows quit messages end it. Each test makes its own loop and, in most, queues work with defer
 * before run() starts dispatching, so the queued lambdas drive the case and the assertions after
 * run() read what they left behind. pump_until is the nested form of run(), and both share one
 * stopping state.
 */
#include "host/win32/event_loop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quillmere {
namespace {

std::unique_ptr<EventLoop> make_loop() {
  auto loop = EventLoop::create();
  EXPECT_TRUE(loop) << (loop ? "" : loop.error().message);
  return std::move(*loop);
}

TEST(EventLoop, QuitEndsRunWithItsExitCode) {
  auto loop = make_loop();
  loop->defer([&] { loop->quit(7); });
  EXPECT_EQ(loop->run(), 7);
}

TEST(EventLoop, AQuitMessageEndsRunWithZero) {
  auto loop = make_loop();
  // The 42 in the message is dropped: a quit message ends run() with 0, while quit(7) above comes
  // back as 7.
  loop->defer([] { PostQuitMessage(42); });
  EXPECT_EQ(loop->run(), 0);
}

TEST(EventLoop, TheFirstQuitWins) {
  auto loop = make_loop();
  loop->defer([&] {
    loop->quit(101);
    loop->quit(0);
  });
  EXPECT_EQ(loop->run(), 101);
}

TEST(EventLoop, AQuitInsideATaskEndsTheLoopBeforeTheNextTask) {
  auto loop = make_loop();
  std::vector<int> ran;
  loop->defer([&] {
    ran.push_back(1);
    loop->quit(101);
  });
  // Both tasks are queued before run() starts, so the second is already waiting when the first one
  // quits.
  loop->defer([&] { ran.push_back(2); });
  EXPECT_EQ(loop->run(), 101);
  EXPECT_EQ(ran, std::vector<int>{1});
}

TEST(EventLoop, TasksFromOtherThreadsRunOnTheMainThreadInOrder) {
  auto loop = make_loop();
  const DWORD main_thread = GetCurrentThreadId();
  std::vector<int> order;
  std::vector<DWORD> threads;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      // i is captured by value because the worker's counter has moved on by the time the task
      // runs. The vectors need no lock: the tasks fill them on the main thread, which reads them
      // after run() returns.
      loop->defer([&, i] {
        order.push_back(i);
        threads.push_back(GetCurrentThreadId());
        if (i == 2) loop->quit(0);
      });
    }
  });
  EXPECT_EQ(loop->run(), 0);
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (DWORD thread : threads) EXPECT_EQ(thread, main_thread);
}

TEST(EventLoop, PumpUntilDispatchesUntilDone) {
  auto loop = make_loop();
  bool completed = false;
  loop->defer([&] { completed = true; });
  EXPECT_TRUE(loop->pump_until([&] { return completed; }));
}

TEST(EventLoop, AQuitMessageSeenWhilePumpingIsPostedAgainForTheOuterLoop) {
  auto loop = make_loop();
  bool nested_result = true;
  loop->defer([&] {
    PostQuitMessage(0);
    // The predicate stays false, so the quit message is what ends this wait and makes it return
    // false.
    nested_result = loop->pump_until([] { return false; });
  });
  EXPECT_EQ(loop->run(), 0);
  EXPECT_FALSE(nested_result);
}

TEST(EventLoop, AQuitMessageTakenWhilePumpingIsStoppingAndWinsOverALaterQuit) {
  auto loop = make_loop();
  bool stopping_after = false;
  loop->defer([&] {
    PostQuitMessage(0);
    EXPECT_FALSE(loop->pump_until([] { return false; }));
    stopping_after = loop->stopping();
    loop->quit(101);
  });
  EXPECT_EQ(loop->run(), 0);
  EXPECT_TRUE(stopping_after);
  EXPECT_TRUE(loop->stopping());
}

TEST(EventLoop, AQuitRequestedWhilePumpingEndsBothLoops) {
  auto loop = make_loop();
  bool nested_result = true;
  loop->defer([&] {
    // Queued from inside a running task, this one is run by the nested pump, whose quit then
    // reaches the outer run() as well.
    loop->defer([&] { loop->quit(101); });
    nested_result = loop->pump_until([] { return false; });
  });
  EXPECT_EQ(loop->run(), 101);
  EXPECT_FALSE(nested_result);
}

TEST(EventLoop, TheHiddenWindowIsNeverAmongTheTopLevelWindows) {
  auto loop = make_loop();
  // Message-only windows are not enumerated, shown or sent broadcasts.
  struct Search {
    HWND target;
    bool found = false;
  } search{loop->message_window()};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* state = reinterpret_cast<Search*>(data);
        if (window == state->target) state->found = true;
        // TRUE keeps the enumeration going, so found covers the full list of top-level windows.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  // Without this check a null handle would match nothing and the test would pass for the wrong
  // reason.
  EXPECT_NE(search.target, nullptr);
  EXPECT_FALSE(search.found);
  EXPECT_FALSE(IsWindowVisible(search.target));
}

}  // namespace
}  // namespace quillmere
