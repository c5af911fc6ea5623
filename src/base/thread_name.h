#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere {

// The name by which reports refer to the calling thread: the name given to
// set_current_thread_name on this thread, or "<unnamed>". Threads started with
// spawn_named_thread carry their name; the entry names the main thread "main".
std::string_view current_thread_name();

// Names the calling thread for reports (not the OS-visible name). Names longer than
// kMaxThreadNameLength bytes are cut to that length.
void set_current_thread_name(std::string_view name);

inline constexpr std::size_t kMaxThreadNameLength = 255;

// Sets the name the operating system shows for the calling thread (debuggers, `top`), cut to
// what the system accepts (15 bytes on Linux). Failures are ignored: the name is only a help.
void set_os_thread_name(std::string_view name);

}  // namespace quillmere
