#pragma once

// Where a served scheme appears to pages on a runtime that serves no custom schemes
// (WebView2): the scheme X is reached at "http://X.localhost/..." ("https" when the window
// asks for it), while the host's handlers expect the canonical "X://localhost/...". Pure text.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmere {

// "http://X.localhost" or "https://X.localhost".
std::string localhost_origin(std::string_view scheme, bool use_https_scheme);

// Maps "http(s)://X.localhost<rest>" for one of `schemes` to "X://localhost<rest>"; none for
// any other address (another host, a port, user info, an unserved scheme). The scheme and
// host compare without regard to ASCII case, as URL parsers lower them.
std::optional<std::string> canonical_scheme_address(std::string_view address,
                                                    std::span<const std::string> schemes);

}  // namespace quillmere
