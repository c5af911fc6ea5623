#include "bridge/invoke_key.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quillmere {
namespace {

constexpr std::string_view kZ85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

TEST(InvokeKey, IsTwentyZ85CharactersAndNewEachTime) {
  const auto first = make_invoke_key();
  const auto second = make_invoke_key();
  ASSERT_TRUE(first.has_value()) << first.error().message;
  ASSERT_TRUE(second.has_value()) << second.error().message;
  EXPECT_EQ(first->size(), 20u);
  EXPECT_EQ(first->find_first_not_of(kZ85Alphabet), std::string::npos) << *first;
  EXPECT_NE(*first, *second);
}

}  // namespace
}  // namespace quillmere
