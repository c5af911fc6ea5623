#include "base/thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/thread_name.h"

#ifdef __linux__
#include <pthread.h>
#endif

namespace quillmere {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Uses about `frames` KiB of stack. Each frame is still in use after the call returns, so the
// compiler cannot turn the recursion into a loop.
[[gnu::noinline]] std::size_t use_stack(std::size_t frames) {
  volatile char frame[1024];
  frame[sizeof frame - 1] = 1;
  frame[0] = frame[sizeof frame - 1];
  const std::size_t below = frames == 0 ? 0 : use_stack(frames - 1);
  frame[0] = static_cast<char>(below);
  return below + static_cast<std::size_t>(frame[sizeof frame - 1]);
}

TEST(NamedThread, JoinGivesTheFunctionsResult) {
  auto thread = spawn_named_thread("worker", kMiB, [] { return std::string("definition"); });
  ASSERT_TRUE(thread.has_value()) << thread.error().message;
  EXPECT_EQ(thread->join(), "definition");
}

TEST(NamedThread, HandsOverAMoveOnlyResult) {
  auto owned = std::make_unique<int>(7);
  auto thread = spawn_named_thread(
      "worker", kMiB, [owned = std::move(owned)]() mutable { return std::move(owned); });
  ASSERT_TRUE(thread.has_value()) << thread.error().message;
  const std::unique_ptr<int> result = thread->join();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, 7);
}

TEST(NamedThread, RunsAVoidFunction) {
  std::atomic<int> calls{0};
  auto thread = spawn_named_thread("worker", kMiB, [&calls] { ++calls; });
  ASSERT_TRUE(thread.has_value()) << thread.error().message;
  thread->join();
  EXPECT_EQ(calls.load(), 1);
}

TEST(NamedThread, CarriesItsNameForReports) {
  auto thread = spawn_named_thread("generated shell context creation", kMiB,
                                   [] { return std::string(current_thread_name()); });
  ASSERT_TRUE(thread.has_value()) << thread.error().message;
  EXPECT_EQ(thread->join(), "generated shell context creation");
}

TEST(NamedThread, OtherThreadsAreUnnamed) {
  auto outer = spawn_named_thread("outer", kMiB, [] {
    std::string inner_name;
    std::thread([&inner_name] { inner_name = current_thread_name(); }).join();
    return inner_name;
  });
  ASSERT_TRUE(outer.has_value()) << outer.error().message;
  EXPECT_EQ(outer->join(), "<unnamed>");
}

TEST(NamedThread, GetsTheStackSizeAskedFor) {
  // 48 MiB of frames: more than any default thread stack (8 MiB on Linux, 2 MiB for MinGW
  // programs), so this only completes when the requested 64 MiB were given.
  constexpr std::size_t kFrames = 48 * 1024;
  auto thread = spawn_named_thread("deep", 64 * kMiB, [] { return use_stack(kFrames); });
  ASSERT_TRUE(thread.has_value()) << thread.error().message;
  EXPECT_EQ(thread->join(), kFrames + 1);
}

TEST(NamedThread, DestructionWaitsForTheThread) {
  std::atomic<bool> finished{false};
  {
    auto thread = spawn_named_thread("worker", kMiB, [&finished] {
      use_stack(16);
      finished = true;
    });
    ASSERT_TRUE(thread.has_value()) << thread.error().message;
  }
  EXPECT_TRUE(finished.load());
}

#ifdef __linux__
TEST(NamedThread, SetsTheOsThreadName) {
  auto thread = spawn_named_thread("generated shell context creation", kMiB, [] {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return std::string(name);
  });
  ASSERT_TRUE(thread.has_value()) << thread.error().message;
  EXPECT_EQ(thread->join(), "generated shell");  // Linux keeps 15 bytes
}
#endif

TEST(NamedThread, ReportsTheOsErrorWhenTheThreadCannotBeCreated) {
  // No system maps a 2^46-byte stack; Windows threads cannot even be asked for one.
  auto thread = spawn_named_thread("huge", std::size_t{1} << 46, [] { return 1; });
  ASSERT_FALSE(thread.has_value());
#ifdef _WIN32
  EXPECT_EQ(thread.error().message, "Invalid argument (os error 22)");
#else
  EXPECT_EQ(thread.error().message, "Resource temporarily unavailable (os error 11)");
#endif
}

}  // namespace
}  // namespace quillmere
