/*
 * The functions share one shape, text in and canonical text or an error out, so that they can
 * serve as the encoding callback of Component::compile.
 */
#pragma once

// Canonicalisation of URL pattern component literals, through the URL parser.

#include <string>
#include <string_view>

#include "base/error.h"

namespace quillmere::url_pattern_detail {

using Canonical = Result<std::string>;

Canonical canonicalize_protocol(std::string value);
Canonical canonicalize_username(std::string value);
Canonical canonicalize_password(std::string value);
Canonical canonicalize_hostname(std::string value);
Canonical canonicalize_ipv6_hostname(std::string value);
// Without a protocol, no port counts as a default and is dropped.
Canonical canonicalize_port(std::string value, std::string_view protocol = {});
Canonical canonicalize_pathname(std::string value);
Canonical canonicalize_opaque_pathname(std::string value);
Canonical canonicalize_search(std::string value);
Canonical canonicalize_hash(std::string value);

}  // namespace quillmere::url_pattern_detail
