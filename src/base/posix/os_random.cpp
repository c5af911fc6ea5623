/*
 * Fills a buffer from the kernel's random generator.
 */
#include "base/os_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quillmere {

Result<void> fill_os_random(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // getrandom may deliver less than asked, so each turn requests only the rest. A signal that
    // interrupts it is no failure.
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      return fail("getrandom failed: " + std::string(std::strerror(error)) + " (os error " +
                  std::to_string(error) + ")");
    }
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace quillmere
