#include "host/start_address.h"

#include <string_view>

#include "app/window_definition.h"

namespace quillmere {

namespace {

#ifdef _WIN32
constexpr std::string_view kBundleOriginPrefix = "http://shell.localhost/";
constexpr std::string_view kBundleOriginHttpsPrefix = "https://shell.localhost/";
#else
constexpr std::string_view kBundleOriginPrefix = "shell://localhost/";
constexpr std::string_view kBundleOriginHttpsPrefix = "shell://localhost/";
#endif

}  // namespace

std::string start_address(const WindowDefinition& definition) {
  const WindowAddress& address = definition.url;
  if (address.kind != WindowAddress::Kind::kBundlePath) return address.url.href;
  std::string_view path = address.path;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string text(definition.use_https_scheme ? kBundleOriginHttpsPrefix : kBundleOriginPrefix);
  text.append(path);
  return text;
}

}  // namespace quillmere
