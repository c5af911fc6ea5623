/*
 * Checks the report written when the program gives up: thread name, source position, message, and
 * then either a backtrace or a note on how to get one. Two tests format the report directly with
 * the choice passed in. The others set the environment variable that makes the choice, and most of
 * these write from a named thread while standard error is captured.
 */
#include "base/fatal.h"

#include <cstdlib>
#include <source_location>
#include <string>

#include <gtest/gtest.h>

#include "base/thread.h"

namespace quillmere {
namespace {

// The path is written out instead of being taken from the source location, so the tests also fix
// how the report names the file.
constexpr std::string_view kThisFile = "tests/unit/base/fatal_test.cpp";

// A null value removes the variable.
void set_backtrace_variable(const char* value) {
#ifdef _WIN32
  // Given an empty value, _putenv_s removes the variable, which matches unsetenv in the other
  // branch.
  _putenv_s(kBacktraceVariable.data(), value == nullptr ? "" : value);
#else
  if (value == nullptr) {
    unsetenv(kBacktraceVariable.data());
  } else {
    setenv(kBacktraceVariable.data(), value, 1);
  }
#endif
}

// Line and column come from the caller's location, so edits to this file do not break the expected
// texts.
std::string position(const std::source_location& where) {
  return std::string(kThisFile) + ":" + std::to_string(where.line()) + ":" +
         std::to_string(where.column());
}

TEST(FatalReport, HasThreadPositionMessageAndBacktraceNote) {
  const auto where = std::source_location::current();
  EXPECT_EQ(format_fatal_report("main", "Quillmere failed to start: Error { message: \"x\" }",
                                where, false),
            "thread 'main' panicked at " + position(where) +
                ":\n"
                "Quillmere failed to start: Error { message: \"x\" }\n"
                "note: run with `QUILLMERE_BACKTRACE=1` environment variable to display a "
                "backtrace\n");
}

TEST(FatalReport, AnnouncesTheBacktraceInsteadOfTheNote) {
  const auto where = std::source_location::current();
  EXPECT_EQ(format_fatal_report("main", "boom", where, true),
            "thread 'main' panicked at " + position(where) + ":\nboom\nstack backtrace:\n");
}

class FatalReportWriter : public testing::Test {
 protected:
  // The environment belongs to the whole process, so a value left behind would change the reports
  // of later tests.
  void TearDown() override { set_backtrace_variable(nullptr); }

  // The report written on a thread of the given name, as the standard error stream saw it.
  static std::string report_from_thread(std::string name, std::size_t* line) {
    // Capturing starts before the thread does and ends after it is joined, so the whole report is
    // caught.
    testing::internal::CaptureStderr();
    auto thread = spawn_named_thread(std::move(name), 1024 * 1024, [] {
      // The line is returned through join, which lets the caller expect the right position without
      // a fixed number.
      const auto where = std::source_location::current();
      write_fatal_report("unable to create thread with 8MiB stack", where);
      return where.line();
    });
    if (!thread) {
      // The capture must be ended on this path too, since googletest allows one capture of a
      // stream at a time.
      testing::internal::GetCapturedStderr();
      ADD_FAILURE() << thread.error().message;
      return "";
    }
    *line = thread->join();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(FatalReportWriter, WritesTheReportOfTheCallingThread) {
  // The variable may be set in the environment the tests are started from, so it is cleared first.
  set_backtrace_variable(nullptr);
  std::size_t line = 0;
  const std::string written = report_from_thread("generated shell context creation", &line);
  // The expected text stops after the line number, because the thread does not hand back its
  // column.
  EXPECT_TRUE(written.starts_with("thread 'generated shell context creation' panicked at " +
                                  std::string(kThisFile) + ":" + std::to_string(line) + ":"))
      << written;
  EXPECT_TRUE(written.ends_with(
      ":\nunable to create thread with 8MiB stack\n"
      "note: run with `QUILLMERE_BACKTRACE=1` environment variable to display a backtrace\n"))
      << written;
}

TEST_F(FatalReportWriter, PrintsARealBacktraceWhenAskedTo) {
  set_backtrace_variable("1");
  std::size_t line = 0;
  const std::string written = report_from_thread("main", &line);
  const std::string heading = ":\nunable to create thread with 8MiB stack\nstack backtrace:\n";
  const auto at = written.find(heading);
  ASSERT_NE(at, std::string::npos) << written;
  // Frames are searched for after the heading, so a match in the lines above cannot count.
  const std::string frames = written.substr(at + heading.size());
  // The frames name the test program's own module.
  EXPECT_NE(frames.find("base_tests"), std::string::npos) << frames;
  EXPECT_EQ(written.find("note: run with"), std::string::npos) << written;
}

TEST_F(FatalReportWriter, OnlyTheValueOneAsksForABacktrace) {
  set_backtrace_variable("full");
  EXPECT_FALSE(fatal_backtrace_requested());
  set_backtrace_variable("1");
  EXPECT_TRUE(fatal_backtrace_requested());
  set_backtrace_variable(nullptr);
  EXPECT_FALSE(fatal_backtrace_requested());
}

}  // namespace
}  // namespace quillmere
