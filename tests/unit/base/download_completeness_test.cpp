/*
 * Checks that a saved download counts as cut when it is shorter than the announced length,
 * provided that length can be compared with the saved bytes.
 */
#include "base/download_completeness.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere {
namespace {

TEST(DownloadCompletenessTest, TheAnnouncedLengthTellsACutBody) {
  struct Case {
    const char* what;
    std::optional<std::uint64_t> length;
    const char* encoding;
    std::uint64_t saved;
    bool complete;
  };
  // With gzip, 150000 saved of 300000 announced passes, as the length counts encoded bytes.
  // "identity" changes nothing, so the same numbers fail, whatever its case or surrounding blanks.
  const std::vector<Case> cases = {
      {"the whole body", 300000, "", 300000, true},
      {"half the body", 300000, "", 150000, false},
      {"one byte short", 300000, "", 299999, false},
      {"nothing at all", 10, "", 0, false},
      {"no length announced", std::nullopt, "", 5, true},
      {"an empty body", 0, "", 0, true},
      {"identity is no encoding", 300000, "identity", 150000, false},
      {"identity in any case, spaced", 300000, " IDENTITY\t", 150000, false},
      {"gzip: the length is the encoded one", 300000, "gzip", 150000, true},
      {"br", 100, "br", 50, true},
      {"an unknown encoding", 100, "x-identity", 50, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(download_is_complete(c.length, c.encoding, c.saved), c.complete) << c.what;
  }
}

}  // namespace
}  // namespace quillmere
