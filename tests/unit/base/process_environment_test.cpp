#include "base/process_environment.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(ProcessEnvironment, SetsAndReadsVariablesInUtf8) {
  const std::string name = "QUILLMERE_PROCESS_ENVIRONMENT_TEST";
  EXPECT_EQ(get_environment_variable(name), std::nullopt);
  ASSERT_TRUE(set_environment_variable(name, "C:\\Programme\\Grüße").has_value());
  EXPECT_EQ(get_environment_variable(name), "C:\\Programme\\Grüße");
}

TEST(ProcessEnvironment, FindsTheFolderOfTheRunningExecutable) {
  const auto folder = executable_directory();
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(folder->is_absolute());
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

}  // namespace
}  // namespace quillmere
