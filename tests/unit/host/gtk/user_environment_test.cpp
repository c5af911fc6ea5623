/*
 * Checks by tables how a POSIX locale becomes a language name and how the Linux data folder is
 * chosen. The environment comes in as a lookup function, so the process's own variables play no
 * part.
 */
#include "host/gtk/user_environment.h"

#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The encoding and the modifier are cut off and '_' becomes '-'. Locales without a language give
// an empty name, and a name of 40 letters is cut to 32.
TEST(LocaleName, FromPosixLocale) {
  const std::map<std::string, std::string> cases = {
      {"en_US.UTF-8", "en-US"},
      {"de_DE@euro", "de-DE"},
      {"fr", "fr"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"sr_RS.UTF-8@latin", "sr-RS"},
      {std::string(40, 'a'), std::string(32, 'a')},
  };
  for (const auto& [locale, name] : cases)
    EXPECT_EQ(locale_name_from_posix(locale), name) << locale;
}

TEST(LinuxDataHome, XdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  // An XDG_DATA_HOME that is empty or relative counts as unset, and HOME is used.
  const Case cases[] = {
      {"/data", "/home/u", "/data"},           {nullptr, "/home/u", "/home/u/.local/share"},
      {"", "/home/u", "/home/u/.local/share"}, {"relative/dir", "/home/u", "/home/u/.local/share"},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      const char* value = name == "XDG_DATA_HOME" ? c.xdg : name == "HOME" ? c.home : nullptr;
      if (value == nullptr) return std::nullopt;
      return value;
    };
    auto folder = linux_data_home(lookup);
    if (c.expected) {
      EXPECT_EQ(folder.value(), FilePath(*c.expected));
    } else {
      EXPECT_FALSE(folder.has_value());
    }
  }
}

}  // namespace
}  // namespace quillmere
