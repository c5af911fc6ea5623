/*
 * Checks the texts shown to the user about a download: which reason an errno value stands for, the
 * sentence for that reason, a file name short enough to display, and the progress so far. The
 * functions are tested one by one, with no download running.
 */
#include "base/download_status_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace quillmere {
namespace {

TEST(DownloadStatusTextTest, ErrnoValuesNameTheReason) {
  struct Case {
    int error;
    DownloadFailure expected;
  };
  // Three different refusals to write give the same reason, and a missing folder is recognised
  // from two values. EIO has no reason of its own and gives the general one.
  const std::vector<Case> cases = {
      {EACCES, DownloadFailure::kFolderNotWritable},
      {EPERM, DownloadFailure::kFolderNotWritable},
      {EROFS, DownloadFailure::kFolderNotWritable},
      {ENOSPC, DownloadFailure::kNoSpace},
      {ENOTDIR, DownloadFailure::kFolderMissing},
      {ENOENT, DownloadFailure::kFolderMissing},
      {EIO, DownloadFailure::kNotSaved},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(download_failure_from_errno(c.error), c.expected) << "errno " << c.error;
  }
}

TEST(DownloadStatusTextTest, EachFailureHasItsOwnSentence) {
  const std::vector<DownloadFailure> failures = {
      DownloadFailure::kConnectionLost, DownloadFailure::kFolderNotWritable,
      DownloadFailure::kNoSpace,        DownloadFailure::kFolderMissing,
      DownloadFailure::kCancelled,      DownloadFailure::kNotSaved};
  std::vector<std::string_view> seen;
  for (DownloadFailure failure : failures) {
    const std::string_view text = download_failure_text(failure);
    EXPECT_FALSE(text.empty());
    // Comparing with the sentences seen so far covers each pair once.
    for (std::string_view other : seen) EXPECT_NE(text, other);
    seen.push_back(text);
  }
  EXPECT_NE(download_failure_text(DownloadFailure::kFolderNotWritable).find("not writable"),
            std::string_view::npos);
  EXPECT_NE(download_failure_text(DownloadFailure::kNoSpace).find("no space left"),
            std::string_view::npos);
}

TEST(DownloadStatusTextTest, ShownNamesAreShortened) {
  struct Case {
    const char* what;
    std::string name;
    std::string expected;
  };
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "\xe6\x88\x90";
  const std::string ellipsis = "\u2026";
  // The limit is 60 characters, ellipsis included: 39 from the start, the ellipsis and 20 from the
  // end. The Chinese name has 104 characters, so its last 20 are 16 Chinese ones and ".pdf". The
  // factor 3 turns characters into bytes.
  const std::vector<Case> cases = {
      {"a short name", "results.pdf", "results.pdf"},
      {"exactly the limit", std::string(60, 'a'), std::string(60, 'a')},
      {"one over the limit", std::string(40, 'a') + std::string(21, 'b'),
       std::string(39, 'a') + ellipsis + std::string(20, 'b')},
      {"characters, not bytes", chinese + ".pdf",
       chinese.substr(0, 39 * 3) + ellipsis + chinese.substr(0, 16 * 3) + ".pdf"},
      {"ill-formed UTF-8", "a\xff", "a\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_download_name(c.name), c.expected) << c.what;
}

// Units change at 1000, not 1024, and have one decimal from kB upwards. The two amounts choose
// their units separately, and without a total the "of" part is left out.
TEST(DownloadStatusTextTest, ProgressInDecimalUnits) {
  EXPECT_EQ(download_progress_text(0, std::nullopt), "0 bytes");
  EXPECT_EQ(download_progress_text(999, 999), "999 bytes of 999 bytes");
  EXPECT_EQ(download_progress_text(1500, 4'000'000), "1.5 kB of 4.0 MB");
  EXPECT_EQ(download_progress_text(2'500'000'000, std::nullopt), "2.5 GB");
}

}  // namespace
}  // namespace quillmere
