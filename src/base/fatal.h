#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "base/stack_overflow.h"

namespace quillmere {

// Environment variable that, set to "1", makes fatal reports print a backtrace.
inline constexpr std::string_view kBacktraceVariable = "QUILLMERE_BACKTRACE";

// The runtime's fatal report for the calling thread, written to the standard error stream:
//   thread '<name>' panicked at <file>:<line>:<column>:
//   <message>
//   note: run with `QUILLMERE_BACKTRACE=1` environment variable to display a backtrace
// With QUILLMERE_BACKTRACE=1 the last line is replaced by "stack backtrace:" and the frames.
// The file is given relative to the source tree. Only writes: ending the process is the
// caller's decision.
void write_fatal_report(std::string_view message,
                        std::source_location where = std::source_location::current());

// The report's text for the given thread and position, without a backtrace: the three lines
// above, or the first two and "stack backtrace:" when `with_backtrace`.
std::string format_fatal_report(std::string_view thread_name, std::string_view message,
                                const std::source_location& where, bool with_backtrace);

// True when the environment asks for backtraces in fatal reports.
bool fatal_backtrace_requested();

// Writes the calling thread's stack frames to the standard error stream, one per line.
void write_stack_backtrace();

}  // namespace quillmere
