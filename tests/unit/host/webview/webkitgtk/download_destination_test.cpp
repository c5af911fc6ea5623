/*
 * Runs DownloadDestination against a real temporary folder and judges it by the names and bytes
 * found on disk. reserve() claims a name, the test plays the downloader by writing to
 * partial_path(), and then complete() leaves the bytes under the final name or discard() clears
 * them away. The fixture gives each test a fresh root_, so names taken in one test cannot shift
 * the numbering in another.
 */
#include "host/webview/webkitgtk/download_destination.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// Lists one level only, subfolders included. The set gives a fixed order, since directory_iterator
// promises none.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The temporary stream closes at the end of the statement, so the text can be read back by the
// next one.
void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadDestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/download-destination-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  fs::path root_;
};

TEST_F(DownloadDestinationTest, AMissingFolderIsMadeAndOnlyThePartialFileExistsUntilComplete) {
  const fs::path folder = root_ / "home" / "Downloads";
  auto destination = DownloadDestination::reserve(folder.string(), "results.pdf");
  ASSERT_TRUE(destination) << destination.error().message;
  EXPECT_EQ(destination->name(), "results.pdf");
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"results.pdf.part"}));
  write(destination->partial_path(), "bytes");
  ASSERT_TRUE(destination->complete());
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"results.pdf"}));
  EXPECT_EQ(read(folder / "results.pdf"), "bytes");
}

TEST_F(DownloadDestinationTest, TakenNamesGetTheNextNumberAndNothingIsOverwritten) {
  write(root_ / "results.pdf", "older");
  auto first = DownloadDestination::reserve(root_.string(), "results.pdf");
  auto second = DownloadDestination::reserve(root_.string(), "results.pdf");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->name(), "results (1).pdf");
  EXPECT_EQ(second->name(), "results (2).pdf") << "a running download holds its name";
  write(second->partial_path(), "second");
  // Someone makes a file under the final name while the download runs.
  write(root_ / "results (2).pdf", "made meanwhile");
  // The final name is settled again here: (2) has appeared on disk since the reservation, so the
  // download moves on to (3). Read name() after complete() to learn where the file went.
  ASSERT_TRUE(second->complete());
  EXPECT_EQ(second->name(), "results (3).pdf");
  EXPECT_EQ(read(root_ / "results (3).pdf"), "second");
  EXPECT_EQ(read(root_ / "results (2).pdf"), "made meanwhile");
  EXPECT_EQ(read(root_ / "results.pdf"), "older");
}

TEST_F(DownloadDestinationTest, DiscardLeavesNothingBehind) {
  auto destination = DownloadDestination::reserve(root_.string(), "results.pdf");
  ASSERT_TRUE(destination);
  // A sibling named after the partial file has to go too, not just the .part file itself.
  write(destination->partial_path() + ".wkdownload", "half");
  destination->discard();
  EXPECT_TRUE(names_in(root_).empty());
}

TEST_F(DownloadDestinationTest, FoldersThatCannotBeUsedGiveTheirErrno) {
  write(root_ / "file", "not a folder");
  // ENOTDIR is reached in two ways: here a plain file stands in the middle of the path, below it
  // is the folder itself.
  auto in_file = DownloadDestination::reserve((root_ / "file" / "Downloads").string(), "a.txt");
  ASSERT_FALSE(in_file);
  EXPECT_EQ(in_file.error().system_code, ENOTDIR);
  auto is_file = DownloadDestination::reserve((root_ / "file").string(), "a.txt");
  ASSERT_FALSE(is_file);
  EXPECT_EQ(is_file.error().system_code, ENOTDIR);
  if (geteuid() != 0) {  // root writes anywhere; the whole-program test covers it as root
    const fs::path locked = root_ / "locked";
    fs::create_directory(locked);
    // Without the write bit the folder can still be listed and entered, but no partial file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    auto refused = DownloadDestination::reserve(locked.string(), "a.txt");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().system_code, EACCES);
    fs::permissions(locked, fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace quillmere
