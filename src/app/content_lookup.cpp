/*
 * Resolves a request path to one bundle entry and prepares it for serving. The path is normalised
 * once, then candidate keys are tried in order until one reads. HTML passes through the policy
 * step, which may rewrite its bytes, so the MIME type is worked out last.
 */
#include "app/content_lookup.h"

#include <utility>

#include "app/content_key.h"
#include "app/content_mime.h"
#include "base/percent.h"

namespace quillmere {

std::string lookup_path(std::string_view request_path) {
  // Stripped before decoding, so an encoded "%2F" at the end is kept. "/docs/" becomes "docs"; "/"
  // becomes empty and so "index.html".
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = percent_decode_utf8(request_path);
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

std::array<std::string, 4> candidate_keys(std::string_view path) {
  std::string text(path);
  // For "docs" the keys are "/docs", "/docs.html", "/docs/index.html" and "/index.html"; the last
  // lets an unknown path get the start page.
  return {content_key(text), content_key(text + ".html"), content_key(text + "/index.html"),
          content_key("index.html")};
}

// The bundle and settings are held by reference and must outlive this object.
ContentLookup::ContentLookup(const ContentBundle& bundle, const SecuritySettings& settings,
                             NonceSource nonces, bool development)
    : bundle_(bundle), settings_(settings), nonces_(std::move(nonces)), development_(development) {}

Result<Content> ContentLookup::lookup(std::string_view request_path) const {
  std::string path = lookup_path(request_path);
  Content content;
  bool found = false;
  for (auto& key : candidate_keys(path)) {
    // An entry that does not decompress counts as absent, so the next key is tried.
    if (auto bytes = bundle_.read(key)) {
      content.bytes = std::move(*bytes);
      content.key = std::move(key);
      found = true;
      break;
    }
  }
  if (!found) return fail(std::string(kAssetNotFound) + path);

  if (content.key.ends_with(".html")) {
    const auto& policy = development_ && settings_.dev_csp ? settings_.dev_csp : settings_.csp;
    if (policy) {
      auto applied = apply_content_policy(
          std::move(content.bytes), *policy, settings_.dangerous_disable_asset_csp_modification,
          bundle_.global_hashes, bundle_.hashes_for(content.key), nonces_);
      content.bytes = std::move(applied.html);
      content.policy = std::move(applied.policy);
    }
  }
  // The extension comes from the requested path, not from the key that was found.
  content.mime_type = content_mime_type(content.bytes, path);
  return content;
}

}  // namespace quillmere
