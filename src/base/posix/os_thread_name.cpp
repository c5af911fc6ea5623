#include <pthread.h>

#include <algorithm>
#include <string>

#include "base/thread_name.h"

namespace quillmere {

namespace {

// Linux thread names hold 15 bytes plus the terminator.
constexpr std::size_t kMaxOsThreadNameLength = 15;

}  // namespace

void set_os_thread_name(std::string_view name) {
  std::size_t length = std::min(name.size(), kMaxOsThreadNameLength);
  // Do not cut a UTF-8 sequence in two.
  if (length < name.size()) {
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  }
  pthread_setname_np(pthread_self(), std::string(name.substr(0, length)).c_str());
}

}  // namespace quillmere
