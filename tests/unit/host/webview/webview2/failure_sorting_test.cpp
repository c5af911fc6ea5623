// The runtime's failure values sorted into the shell's cases: every process kind and every
// WebErrorStatus of the fact sheet, one row each.
#include <gtest/gtest.h>

#include <string>

#include "host/webview/webview2/navigation_failure.h"
#include "host/webview/webview2/process_failure.h"

namespace quillmere {
namespace {

// Checks two sorting functions with tables: process failure kinds must map to an EngineFailure,
// and a finished navigation's error status to a NavigationOutcome. Each test walks its rows,
// passes the enum value straight to the function and compares the answer, so no runtime, window or
// COM is involved. The rows are independent, and a mismatch in one doesn't keep the later ones
// from being checked. Both tables end with a number cast to the enum, which fixes the answer for
// values without a named row.
TEST(ProcessFailureSorting, OnlyThePagesRendererAndTheBrowserAreTheShells) {
  struct Row {
    COREWEBVIEW2_PROCESS_FAILED_KIND kind;
    EngineFailure expected;
  };
  const Row rows[] = {
      {COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED, EngineFailure::kEngineEnded},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED, EngineFailure::kPageProcessEnded},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE,
       EngineFailure::kPageProcessUnresponsive},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED,
       EngineFailure::kRecoveredByEngine},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED, EngineFailure::kRecoveredByEngine},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_SANDBOX_HELPER_PROCESS_EXITED,
       EngineFailure::kRecoveredByEngine},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED, EngineFailure::kRecoveredByEngine},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_PLUGIN_PROCESS_EXITED,
       EngineFailure::kRecoveredByEngine},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_BROKER_PROCESS_EXITED,
       EngineFailure::kRecoveredByEngine},
      {COREWEBVIEW2_PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED, EngineFailure::kRecoveredByEngine},
      // A kind newer than this program: left to the runtime.
      {static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(10), EngineFailure::kRecoveredByEngine},
  };
  for (const Row& row : rows) {
    // All rows share the same checks below, so the number is what tells which row failed.
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    EXPECT_EQ(sort_process_failure(row.kind), row.expected);
    // The text must exist even for the cast kind 10, so the function needs a fallback for kinds it
    // doesn't know.
    EXPECT_FALSE(process_failure_text(row.kind).empty());
  }
}

TEST(NavigationResultSorting, OnlyAServiceThatCannotBeReachedGetsTheShellsPage) {
  struct Row {
    COREWEBVIEW2_WEB_ERROR_STATUS status;
    NavigationOutcome expected;
  };
  // A failed navigation has just these two answers here; kLoaded depends on the success flag and
  // is checked in the loop.
  constexpr auto kUnreachable = NavigationOutcome::kUnreachable;
  constexpr auto kLeftAlone = NavigationOutcome::kLeftAlone;
  // Seven statuses, where the connection could not be made or broke off, expect the shell's page.
  // Certificate, authentication, redirect and cancellation statuses stay with the engine.
  const Row rows[] = {
      // The server's own error pages come with no network error.
      {COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED, kUnreachable},
      {COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_REDIRECT_FAILED, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_UNEXPECTED_ERROR, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_VALID_AUTHENTICATION_CREDENTIALS_REQUIRED, kLeftAlone},
      {COREWEBVIEW2_WEB_ERROR_STATUS_VALID_PROXY_AUTHENTICATION_REQUIRED, kLeftAlone},
      {static_cast<COREWEBVIEW2_WEB_ERROR_STATUS>(19), kLeftAlone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("status " + std::to_string(row.status));
    // The first argument is the success flag; the status decides only when it is FALSE.
    EXPECT_EQ(sort_navigation_result(FALSE, row.status), row.expected);
    // Whatever the status, a navigation that succeeded loaded a page.
    EXPECT_EQ(sort_navigation_result(TRUE, row.status), NavigationOutcome::kLoaded);
    // An unreachable status needs wording of its own, different from the one for UNKNOWN. Statuses
    // left alone may share that general text, so they aren't compared.
    if (row.expected == kUnreachable) {
      EXPECT_NE(web_error_text(row.status), web_error_text(COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN));
    }
  }
}

}  // namespace
}  // namespace quillmere
