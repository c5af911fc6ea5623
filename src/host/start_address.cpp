/*
 * Chooses what a window loads first: a URL goes through untouched, a bundle path is joined to the
 * local origin of the platform.
 */
#include "host/start_address.h"

#include <string_view>

#include "app/window_definition.h"
#include "base/local_schemes.h"

namespace quillmere {

namespace {

#ifdef _WIN32
constexpr std::string_view kBundleOriginPrefix = kLocalOriginHttpPrefix;
constexpr std::string_view kBundleOriginHttpsPrefix = kLocalOriginHttpsPrefix;
#else
constexpr std::string_view kBundleOriginPrefix = kLocalOriginPrefix;
// Both prefixes are the same here, so `use_https_scheme` changes nothing outside Windows.
constexpr std::string_view kBundleOriginHttpsPrefix = kLocalOriginPrefix;
#endif

}  // namespace

std::string start_address(const WindowDefinition& definition) {
  const WindowAddress& address = definition.url;
  if (address.kind != WindowAddress::Kind::kBundlePath) return address.url.href;
  // Leading slashes go because one is added below: "/a.html" and "a.html" both end in "/a.html".
  std::string_view path = address.path;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string text(definition.use_https_scheme ? kBundleOriginHttpsPrefix : kBundleOriginPrefix);
  text.append("/").append(path);
  return text;
}

}  // namespace quillmere
