#include "base/http_message.h"

#include "base/ascii_case.h"

namespace quillmere {

std::optional<std::string_view> find_header(const HeaderList& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (equals_ignoring_ascii_case(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace quillmere
