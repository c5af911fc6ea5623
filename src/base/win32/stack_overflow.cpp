#include "base/stack_overflow.h"

#include <windows.h>

#include <atomic>

#include "base/thread_name.h"

namespace quillmere {

namespace {

// Stack kept back for the handler once the guard page is hit.
constexpr ULONG kStackGuarantee = 0x5000;

std::atomic<bool> g_installed{false};

void write_all(std::string_view text) {
  const HANDLE error_stream = GetStdHandle(STD_ERROR_HANDLE);
  if (error_stream == nullptr || error_stream == INVALID_HANDLE_VALUE) return;
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(error_stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    text.remove_prefix(written);
  }
}

LONG CALLBACK report_stack_overflow(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW) {
    write_all(kStackOverflowReportBeforeName);
    write_all(current_thread_name());
    write_all(kStackOverflowReportAfterName);
    // End here with the stack-overflow status: left to search on, the exception can be taken
    // by a runtime's own handler, which would end only the thread or even let it go on.
    TerminateProcess(GetCurrentProcess(), EXCEPTION_STACK_OVERFLOW);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

void reserve_stack_guarantee() {
  ULONG size = kStackGuarantee;
  SetThreadStackGuarantee(&size);
}

}  // namespace

void install_stack_overflow_reporting() {
  if (g_installed.exchange(true)) return;
  AddVectoredExceptionHandler(0, report_stack_overflow);
  reserve_stack_guarantee();
}

StackOverflowThreadGuard::StackOverflowThreadGuard() {
  if (g_installed.load()) reserve_stack_guarantee();
}

StackOverflowThreadGuard::~StackOverflowThreadGuard() = default;

}  // namespace quillmere
