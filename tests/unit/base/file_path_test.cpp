/*
 * Checks path joining as plain text, then folder creation against the real file system. The
 * fixture clears and makes one folder under the system's temporary directory before a test and
 * removes it afterwards. Tests name paths below it through under_root, and look at the outcome
 * with std::filesystem instead of the code under test.
 */
#include "base/file_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/test_paths.h"

namespace quillmere {
namespace {

const std::string kSep(1, FilePath::kSeparator);

TEST(FilePath, JoinsWithOneSeparator) {
  struct Case {
    std::string left;
    std::string part;
    std::string expected;
  };
  // An empty left side gives the part alone. A left side that already ends in '/' gets no second
  // separator, even on a platform where kSeparator is another character.
  const Case cases[] = {
      {"", "org.quillmere.desk", "org.quillmere.desk"},
      {"/home/u", "org.quillmere.desk", "/home/u" + kSep + "org.quillmere.desk"},
      {"/home/u/", "x", "/home/u/x"},
      {"/", "x", "/x"},
      {"a", "b" + kSep + "c", "a" + kSep + "b" + kSep + "c"},
      {"Zo\xc3\xab", "\xe4\xb8\xad", "Zo\xc3\xab" + kSep + "\xe4\xb8\xad"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((FilePath(c.left) / c.part).utf8(), c.expected) << c.left << " / " << c.part;
  }
}

class CreateDirectories : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the folders of different tests apart. The remove_all below clears what
    // an interrupted run left behind, and does nothing if the folder is missing.
    root_ = std::filesystem::temp_directory_path() /
            ("qm_dirs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  FilePath under_root(const std::string& relative) const { return to_file_path(root_) / relative; }

  std::filesystem::path root_;
};

TEST_F(CreateDirectories, MakesEveryMissingFolderAndAcceptsTrailingSeparators) {
  const FilePath nested = under_root("a" + kSep + "Zo\xc3\xab\xe4\xb8\xad" + kSep + "c" + kSep);
  ASSERT_TRUE(create_directories(nested).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(to_fs_path(nested)));
  // Made again, or one of its parents: nothing changes, and no error.
  std::ofstream(to_fs_path(nested) / "kept") << "x";
  ASSERT_TRUE(create_directories(nested).has_value());
  ASSERT_TRUE(create_directories(under_root("a")).has_value());
  EXPECT_TRUE(std::filesystem::exists(to_fs_path(nested) / "kept"));
}

TEST_F(CreateDirectories, AFileInTheWayAndAnEmptyPathAreErrors) {
  std::ofstream(root_ / "file") << "x";
  // Three ways to fail: the target itself is a file, a parent of it is a file, and there is no
  // path at all.
  for (const FilePath& path :
       {under_root("file"), under_root("file" + kSep + "below"), FilePath()}) {
    const auto created = create_directories(path);
    ASSERT_FALSE(created.has_value()) << path.utf8();
    EXPECT_FALSE(created.error().message.empty()) << path.utf8();
  }
  // The failed calls must not have replaced the file with a folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(root_ / "file"));
}

}  // namespace
}  // namespace quillmere
