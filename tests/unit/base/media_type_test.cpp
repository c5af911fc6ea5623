/*
 * Checks parse_media_type and the serializer, first against the Web Platform Tests table and then
 * with a few cases written out here. A table entry holds an input and its expected serialized
 * form, or null where parsing must fail. The table test goes on after a failed entry, so one run
 * reports them all.
 */
#include "base/media_type.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quillmere {
namespace {

TEST(MediaType, WptMimeTypes) {
  std::ifstream file(QUILLMERE_TESTDATA_DIR "/wpt/mime-types.json", std::ios::binary);
  ASSERT_TRUE(file) << "cannot open mime-types.json";
  std::stringstream text;
  text << file.rdbuf();
  // The last argument turns exceptions off. Broken JSON then gives a discarded value, which is not
  // an array, and the next check stops the test.
  auto cases = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(cases.is_array());
  int total = 0;
  int passed = 0;
  for (const auto& c : cases) {
    if (!c.is_object()) continue;  // section labels
    ++total;
    const auto input = c["input"].get<std::string>();
    auto parsed = parse_media_type(input);
    if (c["output"].is_null()) {
      EXPECT_FALSE(parsed) << input;
      passed += parsed ? 0 : 1;
    } else {
      const auto expected = c["output"].get<std::string>();
      EXPECT_TRUE(parsed) << input;
      if (parsed) {
        EXPECT_EQ(parsed->serialize(), expected) << input;
        passed += parsed->serialize() == expected ? 1 : 0;
      }
    }
  }
  std::cout << "mime-types.json: " << passed << " of " << total << " passed\n";
  EXPECT_EQ(passed, total);
}

TEST(MediaType, RecordParts) {
  // Type, subtype and parameter names become lower case, and the spaces around the parts are
  // dropped. The first charset wins over the later "x", which leaves two parameters in their
  // original order.
  auto type = parse_media_type(" Text/HTML ; Charset=\"utf-8\" ; q=1;charset=x");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->type, "text");
  EXPECT_EQ(type->subtype, "html");
  EXPECT_EQ(type->essence(), "text/html");
  EXPECT_EQ(type->parameter("charset"), "utf-8");
  EXPECT_EQ(type->parameter("q"), "1");
  EXPECT_EQ(type->parameters.size(), 2u);
  EXPECT_EQ(type->serialize(), "text/html;charset=utf-8;q=1");
}

TEST(MediaType, Failures) {
  for (const char* input : {"", "text", "text/", "/html", "te xt/html", "text/ht ml;a=b", "\"a\"/b",
                            "text/html\xC3\xA9"}) {
    EXPECT_FALSE(parse_media_type(input)) << input;
  }
}

TEST(MediaType, SerializerQuotesWhatIsNotAToken) {
  auto type = parse_media_type("a/b;x=\"\";y=\"a b\";z=\"q\\\"\\\\\"");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->serialize(), "a/b;x=\"\";y=\"a b\";z=\"q\\\"\\\\\"");
}

}  // namespace
}  // namespace quillmere
