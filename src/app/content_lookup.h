#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/content_bundle.h"
#include "app/content_policy.h"
#include "app/security_settings.h"
#include "base/error.h"
#include "base/http_message.h"

namespace quillmere {

// What a lookup serves.
struct Content {
  Bytes bytes;
  std::string mime_type;
  std::optional<std::string> policy;  // for a Content-Security-Policy header
  std::string key;                    // the entry that was found
};

inline constexpr std::string_view kAssetNotFound = "asset not found: ";

// The request path with one trailing "/" removed, percent-decoded (ill-formed UTF-8 becomes
// U+FFFD), and then "index.html" when empty or else without its leading "/".
std::string lookup_path(std::string_view request_path);

// The keys tried for a path from lookup_path(), in order: the path, the path with ".html", the
// path with "/index.html", and "index.html".
std::array<std::string, 4> candidate_keys(std::string_view path);

// Finds the content for request paths of the local origin. Read-only: safe to share between
// web views and threads.
class ContentLookup {
 public:
  ContentLookup(const ContentBundle& bundle, const SecuritySettings& settings,
                NonceSource nonces = os_nonce_bytes, bool development = false);

  // The content, or the failure "asset not found: <path>".
  Result<Content> lookup(std::string_view request_path) const;

 private:
  const ContentBundle& bundle_;
  const SecuritySettings& settings_;
  NonceSource nonces_;
  bool development_;
};

}  // namespace quillmere
