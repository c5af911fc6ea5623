// Random edits of fuzz inputs: bit and byte changes, range edits, interesting integers,
// dictionary tokens and splicing with another corpus entry. Seeded, so runs repeat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <span>
#include <vector>

namespace quillmere::fuzz_engine {

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : rng_(seed) {}

  // A uniform value in [0, bound); bound must be positive.
  std::size_t below(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(rng_);
  }

  // Adds a token the dictionary mutations may insert; repeats are ignored. Constants are kept
  // for good; other tokens (mostly one-off run-time values) take turns in a small ring.
  void add_token(std::span<const std::uint8_t> token, bool constant);
  std::size_t dictionary_size() const { return constants_.size() + recent_.size(); }

  // Applies a few stacked random edits to `data`, never growing it past `max_len`.
  // `other` is another corpus entry to splice from (may be empty).
  void mutate(Bytes& data, std::span<const std::uint8_t> other, std::size_t max_len);

 private:
  bool mutate_once(Bytes& data, std::span<const std::uint8_t> other, std::size_t max_len);
  void insert(Bytes& data, std::size_t at, std::span<const std::uint8_t> bytes);
  void overwrite(Bytes& data, std::size_t at, std::span<const std::uint8_t> bytes);

  std::mt19937_64 rng_;
  const Bytes* pick_token();

  std::vector<Bytes> constants_;
  std::vector<Bytes> recent_;
  std::size_t next_recent_ = 0;
  std::set<Bytes> known_tokens_;
};

}  // namespace quillmere::fuzz_engine
