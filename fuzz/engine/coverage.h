// Coverage and comparison feedback gathered from code built with
// -fsanitize-coverage=trace-pc,trace-cmp; the callbacks live in coverage.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quillmere::fuzz_engine {

// One 8-bit hit counter per (previous block, current block) pair, hashed into the map.
inline constexpr std::size_t kMapSize = std::size_t{1} << 16;

// Comparison operands and compared strings seen while the target ran, for the dictionary.
// `constant` marks compile-time constants (the likeliest keywords and magic numbers); the
// others are both sides of run-time comparisons and memory or string compares.
struct CmpToken {
  std::uint8_t size;
  bool constant;
  std::uint8_t bytes[64];
};

// Zeroes the hit counters and starts a fresh edge chain; called before every run.
void coverage_begin_run();

// The hit counters of the last run.
std::span<std::uint8_t, kMapSize> coverage_counters();

// Whether comparison operands are captured while the target runs.
void set_cmp_capture(bool enabled);

// Moves the tokens captured since the last call into `out`; returns how many.
std::size_t take_cmp_tokens(std::span<CmpToken> out);

}  // namespace quillmere::fuzz_engine
