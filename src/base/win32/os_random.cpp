/*
 * Fills a buffer from the system's preferred random generator, in chunks when it is too long for
 * one call; an empty buffer succeeds without a call. On failure the bytes already written stay in
 * place.
 */
#include "base/os_random.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <string>

namespace quillmere {

Result<void> fill_os_random(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // BCryptGenRandom takes a 32-bit length.
    const std::size_t chunk = std::min<std::size_t>(out.size() - filled, 0x7FFFFFFF);
    const NTSTATUS status = BCryptGenRandom(nullptr, out.data() + filled, static_cast<ULONG>(chunk),
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // NTSTATUS failure codes have the top bit set, so they are negative.
    if (status < 0) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
      return fail(std::string("BCryptGenRandom failed: NTSTATUS ") + code);
    }
    filled += chunk;
  }
  return {};
}

}  // namespace quillmere
