#include "base/startup_trace.h"

#include <chrono>
#include <cstdio>

#include "base/process_environment.h"

namespace quillmere {

bool startup_trace_requested(const std::optional<std::string>& value) {
  return value && !value->empty();
}

bool startup_trace_enabled() {
  static const bool enabled =
      startup_trace_requested(get_environment_variable(kStartupTraceVariable));
  return enabled;
}

std::string startup_trace_line(std::string_view step, std::int64_t epoch_us) {
  std::string line = "startup-trace ";
  line.append(std::to_string(epoch_us)).append(1, ' ').append(step).append(1, '\n');
  return line;
}

void write_startup_trace(std::string_view step) {
  // The wall clock, so that a script can set the steps against the moment it launched us.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string line =
      startup_trace_line(step, std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  // One write per line keeps lines from several threads whole.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace quillmere
