#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/url/url.h"

namespace quillmere::testing_urls {

// A page URL as the URL parser would produce it for "<scheme>://<host>[:<port>]/".
inline Url page_url(std::string scheme, std::string host,
                    std::optional<std::uint16_t> port = std::nullopt,
                    HostType host_type = HostType::kDomain) {
  Url url;
  url.scheme = std::move(scheme);
  url.host = std::move(host);
  url.host_type = host_type;
  url.port = port;
  url.path = "/";
  url.href = url.scheme + "://" + *url.host + (port ? ":" + std::to_string(*port) : "") + "/";
  return url;
}

}  // namespace quillmere::testing_urls
