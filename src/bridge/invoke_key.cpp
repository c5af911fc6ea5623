#include "bridge/invoke_key.h"

#include <array>
#include <cstdint>

#include "base/os_random.h"
#include "base/z85.h"

namespace quillmere {

Result<std::string> make_invoke_key() {
  std::array<std::uint8_t, 16> bytes{};
  if (auto filled = fill_os_random(bytes); !filled) {
    return fail(std::move(filled.error().message));
  }
  return z85_encode(bytes);
}

}  // namespace quillmere
