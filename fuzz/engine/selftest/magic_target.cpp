// The engine's own check: __builtin_trap is reached only by inputs that start with "FUZ!",
// tested one byte per nested branch. With coverage feedback each right byte is a new edge and
// is kept, so the engine climbs there in seconds; blind mutation would have to guess all four
// bytes at once (about one chance in four billion per try).
#include <cstddef>
#include <cstdint>

namespace {
volatile int depth_reached = 0;  // keeps the branches from being merged into one compare
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 'F') {
    depth_reached = 1;
    if (size > 1 && data[1] == 'U') {
      depth_reached = 2;
      if (size > 2 && data[2] == 'Z') {
        depth_reached = 3;
        if (size > 3 && data[3] == '!') __builtin_trap();
      }
    }
  }
  return 0;
}
