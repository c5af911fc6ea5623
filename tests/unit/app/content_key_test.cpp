#include "app/content_key.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quillmere {
namespace {

// The same table drives the embedder's check (tools/embed_content.py --check-keys), so the
// build and the lookup agree on every case.
TEST(ContentKey, CaseTable) {
  std::ifstream file(QUILLMERE_APP_TESTDATA_DIR "/content_key_cases.json", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  auto cases = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(cases.is_array());
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    EXPECT_EQ(content_key(c[0].get<std::string>()), c[1].get<std::string>()) << c[0];
  }
}

TEST(ContentKey, DotDotIsNotFolded) {
  EXPECT_EQ(content_key("a/../b"), "/a/../b");
  EXPECT_EQ(content_key("a\\b//c.html"), "/a/b/c.html");
}

}  // namespace
}  // namespace quillmere
