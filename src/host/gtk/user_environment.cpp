/*
 * Turns environment text into a data folder path and a language name; variables are read through
 * the lookup passed in, and no state is kept.
 */
#include "host/gtk/user_environment.h"

namespace quillmere {

namespace {

constexpr std::size_t kMaxLocaleName = 32;

}  // namespace

Result<FilePath> linux_data_home(const EnvironmentLookup& getenv) {
  const auto data_home = getenv("XDG_DATA_HOME");
  if (data_home && data_home->starts_with('/')) return FilePath(*data_home);
  const auto home = getenv("HOME");
  if (!home || home->empty()) return fail("HOME is not set");
  return FilePath(*home) / ".local" / "share";
}

std::string locale_name_from_posix(std::string_view locale) {
  // Without either character, find_first_of gives npos and substr keeps the whole text.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string name(locale.substr(0, kMaxLocaleName));
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

}  // namespace quillmere
