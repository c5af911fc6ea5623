#include <execinfo.h>
#include <unistd.h>

#include "base/fatal.h"

namespace quillmere {

namespace {

constexpr int kMaxFrames = 128;

}  // namespace

void write_stack_backtrace() {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // Writes straight to the descriptor, without allocating.
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

}  // namespace quillmere
