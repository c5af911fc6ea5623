#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/content_bundle.h"
#include "app/security_settings.h"

namespace quillmere {

// Placeholders in served HTML, each occurrence replaced by a fresh nonce.
inline constexpr std::string_view kScriptNoncePlaceholder = "__SHELL_SCRIPT_NONCE__";
inline constexpr std::string_view kStyleNoncePlaceholder = "__SHELL_STYLE_NONCE__";

// Eight random bytes for one nonce.
using NonceSource = std::function<std::array<std::uint8_t, 8>()>;

// The operating system's random generator.
std::array<std::uint8_t, 8> os_nonce_bytes();

// A nonce as written: the bytes read as a little-endian unsigned 64-bit integer, in decimal.
std::string nonce_text(const std::array<std::uint8_t, 8>& bytes);

// Splits a policy text into directives ("name source source; name ...").
CspDirectives parse_csp(std::string_view text);
// Directives as one header value: "name source source; name source".
std::string serialize_csp(const CspDirectives& directives);

// The HTML after its placeholders got nonces, and the policy to send with it.
struct PolicyResult {
  Bytes html;
  std::string policy;
};

// Adds "'self'", one nonce per placeholder occurrence and the global and per-file hashes to
// "script-src" and "style-src", unless the modification switch forbids it.
PolicyResult apply_content_policy(Bytes html, const CspSetting& policy,
                                  const CspModificationSwitch& modification,
                                  std::span<const CspHash> global_hashes,
                                  std::span<const CspHash> file_hashes, const NonceSource& nonces);

}  // namespace quillmere
