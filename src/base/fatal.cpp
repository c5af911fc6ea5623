#include "base/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "base/process_environment.h"
#include "base/thread_name.h"

namespace quillmere {

namespace {

constexpr std::string_view kPanickedAt = "' panicked at ";
constexpr std::string_view kBacktraceNote =
    "note: run with `QUILLMERE_BACKTRACE=1` environment variable to display a backtrace\n";
constexpr std::string_view kBacktraceHeading = "stack backtrace:\n";

// Source positions are reported relative to the source tree, whose root the build names.
std::string_view relative_source_path(std::string_view path) {
#ifdef QUILLMERE_SOURCE_ROOT
  // The root is cut off as a plain text prefix; a path that does not start with it stays whole.
  constexpr std::string_view kRoot = QUILLMERE_SOURCE_ROOT;
  if (path.starts_with(kRoot)) path.remove_prefix(kRoot.size());
#endif
  return path;
}

}  // namespace

std::string format_fatal_report(std::string_view thread_name, std::string_view message,
                                const std::source_location& where, bool with_backtrace) {
  std::string report = "thread '";
  report += thread_name;
  report += kPanickedAt;
  report += relative_source_path(where.file_name());
  report += ':' + std::to_string(where.line()) + ':' + std::to_string(where.column()) + ":\n";
  report += message;
  report += '\n';
  report += with_backtrace ? kBacktraceHeading : kBacktraceNote;
  return report;
}

bool fatal_backtrace_requested() { return get_environment_variable(kBacktraceVariable) == "1"; }

void write_fatal_report(std::string_view message, std::source_location where) {
  const bool with_backtrace = fatal_backtrace_requested();
  const std::string report =
      format_fatal_report(current_thread_name(), message, where, with_backtrace);
  std::fwrite(report.data(), 1, report.size(), stderr);
  // Pushes the report out before the frames are written, so they follow their heading.
  std::fflush(stderr);
  if (with_backtrace) write_stack_backtrace();
}

}  // namespace quillmere
