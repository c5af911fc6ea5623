// The sanitizer-coverage callbacks GCC emits calls to. They run inside every basic block and
// comparison of the target, so they stay tiny and never allocate. This folder is built without
// coverage and sanitizer instrumentation, so nothing here calls back into itself.
#include "coverage.h"

#include <algorithm>
#include <cstring>

#define QM_FUZZ_CALLBACK extern "C" __attribute__((used))

namespace quillmere::fuzz_engine {
namespace {

std::uint8_t counters_[kMapSize];
std::uintptr_t previous_block_ = 0;

// Direct-mapped memory of tokens already handed out, so a comparison that runs on every
// input costs one table probe and not a queue entry.
constexpr std::size_t kSeenSize = 1 << 14;
std::uint64_t seen_[kSeenSize];
constexpr std::size_t kPendingSize = 512;
CmpToken pending_[kPendingSize];
std::size_t pending_count_ = 0;
bool capture_ = false;

inline std::uintptr_t block_index(std::uintptr_t pc) {
  // Fibonacci hashing spreads nearby return addresses over the whole map.
  return static_cast<std::uintptr_t>((static_cast<std::uint64_t>(pc) * 0x9E3779B97F4A7C15ULL) >>
                                     (64 - 16));
}

inline std::uint64_t hash_bytes(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ size;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ULL;
  return h | 1;  // zero marks an empty slot
}

// Returns true the first time `key` is seen (modulo slot collisions, which only repeat work).
inline bool first_sight(std::uint64_t key) {
  std::uint64_t& slot = seen_[key & (kSeenSize - 1)];
  if (slot == key) return false;
  slot = key;
  return true;
}

void push_token(const std::uint8_t* bytes, std::size_t size, bool constant) {
  if (pending_count_ == kPendingSize) return;
  CmpToken& token = pending_[pending_count_++];
  token.size = static_cast<std::uint8_t>(size);
  token.constant = constant;
  std::memcpy(token.bytes, bytes, size);
}

void add_token(const void* data, std::size_t size, bool constant) {
  if (!capture_ || size == 0 || size > sizeof(CmpToken::bytes)) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const std::uint64_t key = hash_bytes(bytes, size) ^ (constant ? 0x5bd1e9955bd1e990ULL : 0);
  if (first_sight(key)) push_token(bytes, size, constant);
}

// A constant integer operand as the bytes it has in memory, without its high zero bytes: a
// size_t compared with ':' becomes the one-byte token ":".
inline void add_constant(std::uint64_t value, std::size_t width) {
  if (!capture_ ||
      !first_sight(((value ^ (std::uint64_t{width} << 60)) * 0x9E3779B97F4A7C15ULL) | 1)) {
    return;
  }
  std::uint8_t bytes[8];
  std::size_t size = 1;
  for (std::size_t i = 0; i < width; ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    if (bytes[i] != 0) size = i + 1;
  }
  push_token(bytes, size, true);
}

std::size_t bounded_strlen(const char* s, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && s[n] != '\0') ++n;
  return n;
}

}  // namespace

void coverage_begin_run() {
  std::memset(counters_, 0, sizeof counters_);
  previous_block_ = 0;
}

std::span<std::uint8_t, kMapSize> coverage_counters() { return std::span(counters_); }

void set_cmp_capture(bool enabled) { capture_ = enabled; }

std::size_t take_cmp_tokens(std::span<CmpToken> out) {
  const std::size_t n = std::min(out.size(), pending_count_);
  std::copy_n(pending_, n, out.begin());
  pending_count_ = 0;
  return n;
}

}  // namespace quillmere::fuzz_engine

using namespace quillmere::fuzz_engine;

QM_FUZZ_CALLBACK void __sanitizer_cov_trace_pc() {
  const std::uintptr_t current =
      block_index(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
  std::uint8_t& counter = counters_[(current ^ previous_block_) & (kMapSize - 1)];
  counter = static_cast<std::uint8_t>(counter + (counter != 255));
  previous_block_ = current >> 1;
}

// For the const variants the first operand is the compile-time constant.
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_const_cmp1(std::uint8_t a, std::uint8_t) {
  add_constant(a, 1);
}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_const_cmp2(std::uint16_t a, std::uint16_t) {
  add_constant(a, 2);
}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_const_cmp4(std::uint32_t a, std::uint32_t) {
  add_constant(a, 4);
}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_const_cmp8(std::uint64_t a, std::uint64_t) {
  add_constant(a, 8);
}
// Compares of two run-time integers are mostly counters against sizes: no tokens from them.
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_cmp1(std::uint8_t, std::uint8_t) {}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_cmp2(std::uint16_t, std::uint16_t) {}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_cmp4(std::uint32_t, std::uint32_t) {}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_cmp8(std::uint64_t, std::uint64_t) {}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_cmpf(float, float) {}
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_cmpd(double, double) {}

// cases[0] is the number of case values, cases[1] their width in bits, then the values.
QM_FUZZ_CALLBACK void __sanitizer_cov_trace_switch(std::uint64_t, std::uint64_t* cases) {
  if (!capture_) return;
  const auto site = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  if (!first_sight((static_cast<std::uint64_t>(site) * 0x9E3779B97F4A7C15ULL) | 1)) return;
  for (std::uint64_t i = 0; i < cases[0]; ++i) add_constant(cases[2 + i], cases[1] / 8);
}

// Hooks the sanitizer runtime calls from its string and memory interceptors.
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_memcmp(void*, const void* s1, const void* s2,
                                                   std::size_t n, int result) {
  if (!capture_ || result == 0) return;
  add_token(s1, n, false);
  add_token(s2, n, false);
}
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_strncmp(void*, const char* s1, const char* s2,
                                                    std::size_t n, int result) {
  if (!capture_ || result == 0) return;
  add_token(s1, bounded_strlen(s1, n), false);
  add_token(s2, bounded_strlen(s2, n), false);
}
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_strcmp(void*, const char* s1, const char* s2,
                                                   int result) {
  if (!capture_ || result == 0) return;
  add_token(s1, bounded_strlen(s1, sizeof(CmpToken::bytes)), false);
  add_token(s2, bounded_strlen(s2, sizeof(CmpToken::bytes)), false);
}
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_strncasecmp(void* pc, const char* s1, const char* s2,
                                                        std::size_t n, int result) {
  __sanitizer_weak_hook_strncmp(pc, s1, s2, n, result);
}
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_strcasecmp(void* pc, const char* s1, const char* s2,
                                                       int result) {
  __sanitizer_weak_hook_strcmp(pc, s1, s2, result);
}
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_memmem(void*, const void*, std::size_t,
                                                   const void* needle, std::size_t needle_size,
                                                   void*) {
  add_token(needle, needle_size, false);
}
QM_FUZZ_CALLBACK void __sanitizer_weak_hook_strstr(void*, const char*, const char* needle, char*) {
  add_token(needle, bounded_strlen(needle, sizeof(CmpToken::bytes)), false);
}
