#include "base/thread_name.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

namespace {

constexpr std::string_view kUnnamedThread = "<unnamed>";

// A plain array, so that the stack-overflow handler can read it without running any
// initialisation on the faulting thread.
thread_local char t_name[kMaxThreadNameLength + 1];
thread_local std::size_t t_name_length = 0;

}  // namespace

std::string_view current_thread_name() {
  if (t_name_length == 0) return kUnnamedThread;
  return std::string_view(t_name, t_name_length);
}

void set_current_thread_name(std::string_view name) {
  t_name_length = std::min(name.size(), kMaxThreadNameLength);
  std::memcpy(t_name, name.data(), t_name_length);
  t_name[t_name_length] = '\0';
}

}  // namespace quillmere
