/*
 * Chooses between a window's ready-made address and one built from a bundle path.
 */
#include "host/start_address.h"

#include <string_view>

#include "app/window_definition.h"

namespace quillmere {

std::string start_address(const WindowDefinition& definition, const PlatformTraits& platform) {
  const WindowAddress& address = definition.url;
  if (address.kind != WindowAddress::Kind::kBundlePath) return address.url.href;
  // Leading slashes go because one is added below: "//a.html" and "a.html" both end in "/a.html",
  // and an empty path gives "/".
  std::string_view path = address.path;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string text(definition.use_https_scheme ? platform.local_origin_https
                                               : platform.local_origin);
  text.append("/").append(path);
  return text;
}

}  // namespace quillmere
