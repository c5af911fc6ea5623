/*
 * Keeps extra headers by position: the value at an index belongs to the name at that index in the
 * fixed list.
 */
#include "app/security_settings.h"

namespace quillmere {

// Setting a name again replaces its earlier value.
bool ExtraHeaders::set(std::string_view name, std::string value) {
  for (std::size_t i = 0; i < kExtraHeaderNames.size(); ++i) {
    if (kExtraHeaderNames[i] == name) {
      values[i] = std::move(value);
      return true;
    }
  }
  return false;
}

HeaderList ExtraHeaders::list() const {
  HeaderList headers;
  for (std::size_t i = 0; i < kExtraHeaderNames.size(); ++i) {
    // A header set to an empty string is still listed.
    if (values[i]) headers.emplace_back(kExtraHeaderNames[i], *values[i]);
  }
  return headers;
}

SecuritySettings security_settings() { return SecuritySettings{}; }

}  // namespace quillmere
