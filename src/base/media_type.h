#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere {

// A MIME type record as the WHATWG MIME Sniffing standard defines it.
struct MediaType {
  std::string type;     // ASCII lower case
  std::string subtype;  // ASCII lower case
  // Names in ASCII lower case, values as given; first occurrence of a name wins.
  std::vector<std::pair<std::string, std::string>> parameters;

  std::string essence() const;  // "type/subtype"
  std::optional<std::string_view> parameter(std::string_view name) const;
  std::string serialize() const;
};

// "Parse a MIME type" over UTF-8 text; nullopt is failure.
std::optional<MediaType> parse_media_type(std::string_view input);

}  // namespace quillmere
