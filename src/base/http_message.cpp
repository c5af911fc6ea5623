/*
 * Looks up a header by scanning the list in order, and builds a minimal text response.
 */
#include "base/http_message.h"

#include "base/ascii_case.h"

namespace quillmere {

// The view points into `headers`, so it is valid only while that entry is unchanged.
std::optional<std::string_view> find_header(const HeaderList& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (equals_ignoring_ascii_case(key, name)) return value;
  }
  return std::nullopt;
}

HttpResponse plain_text_response(int status, std::string_view text) {
  HttpResponse response;
  response.status = status;
  response.headers.emplace_back("Content-Type", "text/plain");
  response.body.assign(text.begin(), text.end());
  return response;
}

}  // namespace quillmere
