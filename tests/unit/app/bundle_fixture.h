#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/content_bundle.h"

namespace quillmere::testing {

// A Brotli stream that stores `data` in one uncompressed meta-block, so fixtures need no
// encoder: window bits 16, then a meta-block of MLEN bytes, then an empty last meta-block.
inline std::vector<std::uint8_t> brotli_stored(std::string_view data) {
  if (data.empty()) return {0x06};  // WBITS=16 (0), ISLAST=1, ISLASTEMPTY=1
  // WBITS=16 (0), ISLAST=0, MNIBBLES=4 (00), MLEN-1 in 16 bits, ISUNCOMPRESSED=1, padding.
  const std::uint32_t header = (static_cast<std::uint32_t>(data.size() - 1) << 4) | (1u << 20);
  std::vector<std::uint8_t> out(data.size() + 4);
  out[0] = static_cast<std::uint8_t>(header & 0xFF);
  out[1] = static_cast<std::uint8_t>((header >> 8) & 0xFF);
  out[2] = static_cast<std::uint8_t>((header >> 16) & 0xFF);
  std::copy(data.begin(), data.end(), out.begin() + 3);
  out.back() = 0x03;  // ISLAST=1, ISLASTEMPTY=1
  return out;
}

// Owns the keys and bytes that a fixture bundle's entries point into.
class BundleFixture {
 public:
  BundleFixture& add(std::string key, std::string_view content) {
    return add_raw(std::move(key), brotli_stored(content));
  }
  BundleFixture& add_raw(std::string key, std::vector<std::uint8_t> compressed) {
    keys_.push_back(std::move(key));
    data_.push_back(std::move(compressed));
    bundle_.entries.push_back({keys_.back(), data_.back()});
    bundle_.sort();
    return *this;
  }
  ContentBundle& bundle() { return bundle_; }

 private:
  std::deque<std::string> keys_;
  std::deque<std::vector<std::uint8_t>> data_;
  ContentBundle bundle_;
};

}  // namespace quillmere::testing
