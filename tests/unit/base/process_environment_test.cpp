/*
 * Checks reading and setting environment variables, and finding the folder of the running program.
 * The second test relies on the test program being called base_tests.
 */
#include "base/process_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/test_paths.h"

namespace quillmere {
namespace {

TEST(ProcessEnvironment, SetsAndReadsVariablesInUtf8) {
  const std::string name = "QUILLMERE_PROCESS_ENVIRONMENT_TEST";
  // The variable must be unset at first, or the later read could not show that the value came from
  // the call below.
  EXPECT_EQ(get_environment_variable(name), std::nullopt);
  // Backslashes and non-ASCII letters must both come back unchanged.
  ASSERT_TRUE(set_environment_variable(name, "C:\\Programme\\Grüße").has_value());
  EXPECT_EQ(get_environment_variable(name), "C:\\Programme\\Grüße");
}

TEST(ProcessEnvironment, FindsTheFolderOfTheRunningExecutable) {
  const auto folder = executable_directory();
  ASSERT_TRUE(folder.has_value());
  const std::filesystem::path path = to_fs_path(*folder);
  EXPECT_TRUE(path.is_absolute()) << folder->utf8();
  EXPECT_TRUE(std::filesystem::is_directory(path)) << folder->utf8();
  // The executable's own folder, not its parent or the executable itself.
  EXPECT_TRUE(std::filesystem::exists(path / "base_tests") ||
              std::filesystem::exists(path / "base_tests.exe"))
      << folder->utf8();
}

}  // namespace
}  // namespace quillmere
