#include "base/http_message.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(FindHeader, MatchesNamesWithoutRegardToCaseAndTakesTheFirst) {
  const HeaderList headers{{"Content-Type", "a"}, {"shell-callback", "1"}, {"SHELL-CALLBACK", "2"}};
  EXPECT_EQ(find_header(headers, "content-type"), "a");
  EXPECT_EQ(find_header(headers, "Shell-Callback"), "1");
  EXPECT_EQ(find_header(headers, "Origin"), std::nullopt);
  EXPECT_EQ(find_header(headers, "Content-Typ"), std::nullopt);
}

}  // namespace
}  // namespace quillmere
