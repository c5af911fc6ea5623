#pragma once

#include <string>
#include <string_view>

#include "base/url/url.h"

namespace quillmere {

// Where a window's web view starts: a remote page, another scheme, or a bundle path.
struct WindowAddress {
  enum class Kind { kExternal, kCustomProtocol, kBundlePath };

  Kind kind = Kind::kBundlePath;
  Url url;           // for kExternal and kCustomProtocol
  std::string path;  // for kBundlePath

  static WindowAddress bundle_path(std::string path);
  friend bool operator==(const WindowAddress&, const WindowAddress&) = default;
};

// An absolute http/https URL is external, any other absolute URL a custom protocol, and
// everything else a path in the content bundle.
WindowAddress classify_address(std::string_view text);

}  // namespace quillmere
