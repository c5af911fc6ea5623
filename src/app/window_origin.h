#pragma once

#include <string>
#include <string_view>

#include "base/url/url.h"

namespace quillmere {

// The origin text of a web view's start address: "null" for data and host-less http(s)
// addresses; scheme, host and an explicitly stated port for http(s); and for any other scheme
// X the address form "http://X.localhost" ("https://" when the window asks for it).
std::string window_origin(const Url& start, bool use_https_scheme);

}  // namespace quillmere
