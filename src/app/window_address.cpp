/*
 * Sorts address text into the three kinds of window start, with parsing as the test.
 */
#include "app/window_address.h"

#include <utility>

namespace quillmere {

WindowAddress WindowAddress::bundle_path(std::string path) {
  WindowAddress address;
  address.kind = Kind::kBundlePath;
  address.path = std::move(path);
  return address;
}

WindowAddress classify_address(std::string_view text) {
  auto url = parse_url(text);
  // Text that does not parse, for whatever reason, is kept unchanged as a path, so this function
  // reports no error.
  if (!url) return WindowAddress::bundle_path(std::string(text));
  WindowAddress address;
  // The scheme is read before the URL is moved out below.
  address.kind = (url->scheme == "http" || url->scheme == "https")
                     ? WindowAddress::Kind::kExternal
                     : WindowAddress::Kind::kCustomProtocol;
  address.url = std::move(*url);
  return address;
}

}  // namespace quillmere
