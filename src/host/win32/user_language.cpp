/*
 * Turns Windows language identifiers, the user's interface language among them, into UTF-8 locale
 * names.
 */
#include "host/win32/user_language.h"

#include <windows.h>

#include "base/win32/wide_text.h"

namespace quillmere {

std::string locale_name_of_language(std::uint16_t language_id) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH]{};
  const int length = LCIDToLocaleName(MAKELCID(language_id, SORT_DEFAULT), name,
                                      LOCALE_NAME_MAX_LENGTH, LOCALE_ALLOW_NEUTRAL_NAMES);
  // The length includes the terminating null: "en-US" returns 6, so 5 characters are kept. 0 means
  // failure and 1 an empty name.
  if (length <= 1) return {};
  std::wstring_view text(name, static_cast<std::size_t>(length - 1));
  return to_utf8(text.substr(0, kMaxLanguageNameLength));
}

std::string user_interface_language() {
  return locale_name_of_language(GetUserDefaultUILanguage());
}

}  // namespace quillmere
