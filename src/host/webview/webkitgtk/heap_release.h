#pragma once

#include <cstddef>

#include "base/http_message.h"

namespace quillmere {

// From this size on, a request or a posted message is followed by giving freed heap memory
// back to the system.
inline constexpr std::size_t kLargePageInput = 256 * 1024;

// The size a request brings into the shell: its body and its headers. (A posted message
// brings its text.)
std::size_t input_size(const HttpRequest& request);

// Reading a large input leaves megabytes of freed blocks scattered through the heap (a 500 kB
// JSON text of nested objects parses into some 15 MB of small nodes), which the allocator
// otherwise keeps for the rest of the run. Call it once the input and everything made from it
// are gone; main thread.
void release_heap_after(std::size_t input_size);

}  // namespace quillmere
