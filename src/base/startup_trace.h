#pragma once

// Timestamps of the start-up steps, to see where the time before the first window and the
// first page goes (make bench prints them). Off unless the environment variable
// QUILLMERE_STARTUP_TRACE is set to a non-empty value; it is read once, at the first step,
// and a step costs one flag test while tracing is off.
//
// Threads: any. Each step is one whole line on the standard error stream:
// "startup-trace <microseconds since the Unix epoch> <step>".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

inline constexpr std::string_view kStartupTraceVariable = "QUILLMERE_STARTUP_TRACE";

// Whether a value of the variable (null when unset) turns tracing on.
bool startup_trace_requested(const std::optional<std::string>& value);
bool startup_trace_enabled();
// The line written for `step` at `epoch_us`.
std::string startup_trace_line(std::string_view step, std::int64_t epoch_us);
void write_startup_trace(std::string_view step);

inline void trace_startup_step(std::string_view step) {
  if (startup_trace_enabled()) write_startup_trace(step);
}

}  // namespace quillmere
