#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/http_message.h"

namespace quillmere {

// A source for the content security policy, taken from an inline script or style at build time.
struct CspHash {
  enum class Kind { kScript, kStyle };
  Kind kind = Kind::kScript;
  std::string source;  // e.g. "'sha256-...'"
};

// One stored file: its content key and its Brotli-compressed bytes.
struct ContentEntry {
  std::string_view key;
  std::span<const std::uint8_t> compressed;
};

// The front-end files fixed into the program, read-only for the whole run. Entries are found by
// exact, case-sensitive key; values are decompressed anew on every read.
struct ContentBundle {
  std::vector<ContentEntry> entries;  // sorted by key (see sort())
  std::vector<CspHash> global_hashes;
  std::vector<std::pair<std::string, std::vector<CspHash>>> html_hashes;  // by content key

  void sort();
  const ContentEntry* find(std::string_view key) const;
  // The decompressed bytes of the entry under `key`; nullopt when there is none or its bytes do
  // not decompress.
  std::optional<Bytes> read(std::string_view key) const;
  std::span<const CspHash> hashes_for(std::string_view key) const;
};

// The bundle made from the front-end folder at build time.
const ContentBundle& embedded_content_bundle();

}  // namespace quillmere
