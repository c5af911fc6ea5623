/*
 * Finds content entries by binary search on their key and decompresses them with Brotli anew on
 * each read. The entries must be in key order, which sort() establishes, before find() or read()
 * is called.
 */
#include "app/content_bundle.h"

#include <algorithm>

#include "base/brotli.h"

namespace quillmere {

void ContentBundle::sort() { std::ranges::sort(entries, {}, &ContentEntry::key); }

const ContentEntry* ContentBundle::find(std::string_view key) const {
  auto it = std::ranges::lower_bound(entries, key, {}, &ContentEntry::key);
  if (it == entries.end() || it->key != key) return nullptr;
  return &*it;
}

std::optional<Bytes> ContentBundle::read(std::string_view key) const {
  const ContentEntry* entry = find(key);
  if (entry == nullptr) return std::nullopt;
  auto decoded = brotli_decode(entry->compressed);
  // The caller cannot tell a failed decode from a missing key.
  if (!decoded) return std::nullopt;
  return std::move(*decoded);
}

std::span<const CspHash> ContentBundle::hashes_for(std::string_view key) const {
  for (const auto& [html_key, hashes] : html_hashes) {
    if (html_key == key) return hashes;
  }
  return {};
}

}  // namespace quillmere
