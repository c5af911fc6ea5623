/*
 * Checks that fill_os_random reports success and really writes the whole buffer, for small, large
 * and empty ones.
 */
#include "base/os_random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

bool all_zero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// A correct generator fails these with probability 2^-256 per check.
TEST(OsRandom, TwoDrawsDiffer) {
  // Both buffers start as zeros, so a call that claims success without writing anything is caught.
  std::array<std::uint8_t, 32> first{};
  std::array<std::uint8_t, 32> second{};
  ASSERT_TRUE(fill_os_random(first).has_value());
  ASSERT_TRUE(fill_os_random(second).has_value());
  EXPECT_FALSE(all_zero(first));
  EXPECT_NE(first, second);
}

TEST(OsRandom, FillsALargeBufferToTheEnd) {
  // 4 << 20 is 4194304 bytes. A fill that stopped after a first piece would leave zeros in the
  // last 32.
  std::vector<std::uint8_t> bytes(4 << 20);
  const auto result = fill_os_random(bytes);
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_FALSE(all_zero(std::span(bytes).first(32)));
  EXPECT_FALSE(all_zero(std::span(bytes).last(32)));
}

TEST(OsRandom, AcceptsAnEmptyBuffer) {
  // A default span has a null data pointer as well as no length.
  EXPECT_TRUE(fill_os_random(std::span<std::uint8_t>()).has_value());
}

}  // namespace
}  // namespace quillmere
