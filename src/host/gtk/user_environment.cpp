#include "host/gtk/user_environment.h"

namespace quillmere {

namespace {

constexpr std::size_t kMaxLocaleName = 32;

}  // namespace

Result<FilePath> linux_data_home(const EnvironmentLookup& getenv) {
  const char* data_home = getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return FilePath(data_home);
  const char* home = getenv("HOME");
  if (home == nullptr || home[0] == '\0') return fail("HOME is not set");
  return FilePath(home) / ".local" / "share";
}

std::string locale_name_from_posix(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string name(locale.substr(0, kMaxLocaleName));
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

}  // namespace quillmere
