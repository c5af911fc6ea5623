/*
 * Checks two lookups against the running Windows: the folder for local application data, and the
 * user's interface language as a locale name.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/test_paths.h"
#include "host/win32/known_folder.h"
#include "host/win32/user_language.h"

namespace quillmere {
namespace {

TEST(KnownFolder, LocalAppDataIsTheUsersAppDataLocal) {
  auto folder = local_app_data_folder();
  ASSERT_TRUE(folder) << folder.error().message;
  const std::filesystem::path path = to_fs_path(*folder);
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.filename(), L"Local");
  EXPECT_EQ(path.parent_path().filename(), L"AppData");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A language identifier keeps the primary language in its low ten bits and the sublanguage above
// them: 0x0809 is language 0x09 with sublanguage 2, hence en-GB, while 0x0009 has sublanguage 0
// and gives plain en.
TEST(UserLanguage, LocaleNamesOfLanguageIdentifiers) {
  const struct {
    std::uint16_t language;
    const char* name;
  } cases[] = {
      {0x0409, "en-US"}, {0x0809, "en-GB"}, {0x0407, "de-DE"}, {0x040C, "fr-FR"},
      {0x0804, "zh-CN"}, {0x0009, "en"},    {0x0007, "de"},    {0x01FF, ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(locale_name_of_language(test.language), test.name) << std::hex << test.language;
  }
}

TEST(UserLanguage, TheUsersLanguageIsALocaleName) {
  const std::string name = user_interface_language();
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), kMaxLanguageNameLength);
  // A bare language such as en is not enough here; a region must follow the hyphen.
  EXPECT_NE(name.find('-'), std::string::npos) << name;
}

}  // namespace
}  // namespace quillmere
