#include "base/download_completeness.h"

#include "base/ascii_case.h"

namespace quillmere {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

// "identity" (any case, with spaces around it) means the body is sent as it is.
bool is_identity_or_none(std::string_view encoding) {
  while (!encoding.empty() && is_space(encoding.front())) encoding.remove_prefix(1);
  while (!encoding.empty() && is_space(encoding.back())) encoding.remove_suffix(1);
  if (encoding.empty()) return true;
  return equals_ignoring_ascii_case(encoding, "identity");
}

}  // namespace

bool download_is_complete(std::optional<std::uint64_t> content_length,
                          std::string_view content_encoding, std::uint64_t saved_bytes) {
  // Content-Length counts bytes as sent, so it says nothing about the size of a decoded body.
  if (!content_length || !is_identity_or_none(content_encoding)) return true;
  // With a length of 100, 99 bytes are incomplete; 100 or more pass.
  return saved_bytes >= *content_length;
}

}  // namespace quillmere
