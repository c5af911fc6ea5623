#include "base/stack_overflow.h"

#include <csignal>
#include <cstddef>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/thread.h"
#include "base/thread_name.h"

namespace quillmere {
namespace {

// Recurses until the stack runs out, touching every page on the way. Each frame is still in
// use after the call returns, so the compiler cannot turn the recursion into a loop.
[[gnu::noinline]] std::size_t recurse_forever(std::size_t depth) {
  volatile char frame[1024];
  frame[sizeof frame - 1] = 1;
  frame[0] = frame[sizeof frame - 1];
  const std::size_t below = recurse_forever(depth + 1);
  frame[0] = static_cast<char>(below);
  return below + static_cast<std::size_t>(frame[sizeof frame - 1]);
}

#if (defined(__linux__) || defined(_WIN32)) && !defined(__SANITIZE_ADDRESS__)

TEST(StackOverflowDeathTest, ReportsTheMainThread) {
  EXPECT_DEATH(
      {
        set_current_thread_name("main");
        install_stack_overflow_reporting();
        recurse_forever(0);
      },
      "\nthread 'main' has overflowed its stack\nfatal runtime error: stack overflow\n");
}

TEST(StackOverflowDeathTest, ReportsANamedThread) {
  EXPECT_DEATH(
      {
        install_stack_overflow_reporting();
        auto thread = spawn_named_thread("generated shell context creation", 256 * 1024,
                                         [] { return recurse_forever(0); });
        if (thread) thread->join();
      },
      "\nthread 'generated shell context creation' has overflowed its stack\n"
      "fatal runtime error: stack overflow\n");
}

#ifdef __linux__
TEST(StackOverflowDeathTest, LeavesOtherFaultsToTheSystem) {
  EXPECT_EXIT(
      {
        install_stack_overflow_reporting();
        *static_cast<volatile int*>(nullptr) = 1;
      },
      testing::KilledBySignal(SIGSEGV), testing::Not(testing::HasSubstr("overflowed")));
}
#endif

#endif

}  // namespace
}  // namespace quillmere
