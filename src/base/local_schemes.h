// The names of the schemes the shell serves itself, and the address forms built from them.
// Every layer reads them from here.
#pragma once

#include <string_view>

namespace quillmere {

// The scheme of the content bundle (the local origin), and the scheme of page calls.
inline constexpr std::string_view kLocalScheme = "shell";
inline constexpr std::string_view kIpcScheme = "ipc";
// Their host where the web view serves a scheme under its own name (WebKitGTK).
inline constexpr std::string_view kSchemeHost = "localhost";

// Requests as the host receives them, in canonical form: "<scheme>://localhost/...".
inline constexpr std::string_view kLocalOriginPrefix = "shell://localhost";
inline constexpr std::string_view kIpcPrefix = "ipc://localhost";
// The local origin where the web view reaches a scheme X as the host "X.localhost" of http or
// https (WebView2).
inline constexpr std::string_view kLocalOriginHttpPrefix = "http://shell.localhost";
inline constexpr std::string_view kLocalOriginHttpsPrefix = "https://shell.localhost";
// The host part of those, "shell.localhost", and the suffix that makes a scheme such a host.
inline constexpr std::string_view kLocalOriginAsHost = "shell.localhost";
inline constexpr std::string_view kSchemeHostSuffix = ".localhost";

// The forms above are made of the names above.
constexpr bool is_scheme_and_host(std::string_view form, std::string_view scheme,
                                  std::string_view separator, std::string_view host) {
  return form.size() == scheme.size() + separator.size() + host.size() &&
         form.substr(0, scheme.size()) == scheme &&
         form.substr(scheme.size(), separator.size()) == separator &&
         form.substr(scheme.size() + separator.size()) == host;
}
static_assert(is_scheme_and_host(kLocalOriginPrefix, kLocalScheme, "://", kSchemeHost));
static_assert(is_scheme_and_host(kIpcPrefix, kIpcScheme, "://", kSchemeHost));
static_assert(is_scheme_and_host(kLocalOriginAsHost, kLocalScheme, ".", kSchemeHost));
static_assert(is_scheme_and_host(kSchemeHostSuffix, "", ".", kSchemeHost));
static_assert(is_scheme_and_host(kLocalOriginHttpPrefix, "http", "://", kLocalOriginAsHost));
static_assert(is_scheme_and_host(kLocalOriginHttpsPrefix, "https", "://", kLocalOriginAsHost));

}  // namespace quillmere
