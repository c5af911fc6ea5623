#pragma once

#include <string_view>

namespace quillmere {

// The report is these two texts around the thread's name.
inline constexpr std::string_view kStackOverflowReportBeforeName = "\nthread '";
inline constexpr std::string_view kStackOverflowReportAfterName =
    "' has overflowed its stack\nfatal runtime error: stack overflow\n";

// Installs the report for a thread that overflows its stack: the line
// "thread '<name>' has overflowed its stack" and "fatal runtime error: stack overflow" on the
// standard error stream, then the process ends abnormally. Called once by the entry on the main
// thread before anything else runs; threads started with spawn_named_thread are covered too.
// A fault that is not a stack overflow ends the process as it would without this.
void install_stack_overflow_reporting();

// Per-thread part of the reporting (an alternate signal stack and the thread's guard range on
// Linux, a stack guarantee on Windows). spawn_named_thread keeps one for the thread's life; it
// does nothing until install_stack_overflow_reporting has run.
class StackOverflowThreadGuard {
 public:
  StackOverflowThreadGuard();
  ~StackOverflowThreadGuard();
  StackOverflowThreadGuard(const StackOverflowThreadGuard&) = delete;
  StackOverflowThreadGuard& operator=(const StackOverflowThreadGuard&) = delete;

 private:
  void* alternate_stack_ = nullptr;
};

}  // namespace quillmere
