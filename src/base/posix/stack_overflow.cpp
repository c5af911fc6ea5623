#include "base/stack_overflow.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "base/thread_name.h"

namespace quillmere {

namespace {

// The handler needs little: it writes three texts and aborts.
constexpr std::size_t kAlternateStackSize = 64 * 1024;
// Below the main thread's stack the kernel keeps a gap of this many pages unmapped.
constexpr std::size_t kMainThreadGapPages = 256;

std::atomic<bool> g_installed{false};
std::size_t g_page_size = 4096;

// Addresses whose access means this thread ran off its stack. Plain integers, readable from
// the signal handler.
thread_local std::uintptr_t t_guard_start = 0;
thread_local std::uintptr_t t_guard_end = 0;

void write_all(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void handle_fault(int signal_number, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (address >= t_guard_start && address < t_guard_end) {
    write_all(kStackOverflowReportBeforeName);
    write_all(current_thread_name());
    write_all(kStackOverflowReportAfterName);
    std::abort();
  }
  // Not an overflow: fall back to the default action, which the fault triggers again on return.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
}

// Records where the calling thread's stack ends. glibc reports the usable stack without its
// guard pages, which lie just below it; the main thread has the kernel's gap there instead.
void record_guard_range() {
  const bool main_thread = gettid() == getpid();
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* stack_low = nullptr;
  std::size_t stack_size = 0;
  std::size_t guard_size = 0;
  const bool known = pthread_attr_getstack(&attr, &stack_low, &stack_size) == 0 &&
                     pthread_attr_getguardsize(&attr, &guard_size) == 0;
  pthread_attr_destroy(&attr);
  if (!known) return;
  const auto low = reinterpret_cast<std::uintptr_t>(stack_low);
  const std::size_t below =
      main_thread ? kMainThreadGapPages * g_page_size : std::max(guard_size, g_page_size);
  t_guard_start = low > below ? low - below : 0;
  t_guard_end = low + g_page_size;
}

// An alternate signal stack with an inaccessible page below it; null when none could be made.
void* make_alternate_stack() {
  void* mapping = mmap(nullptr, g_page_size + kAlternateStackSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  mprotect(mapping, g_page_size, PROT_NONE);
  stack_t stack{};
  stack.ss_sp = static_cast<char*>(mapping) + g_page_size;
  stack.ss_size = kAlternateStackSize;
  if (sigaltstack(&stack, nullptr) != 0) {
    munmap(mapping, g_page_size + kAlternateStackSize);
    return nullptr;
  }
  return mapping;
}

void drop_alternate_stack(void* mapping) {
  if (mapping == nullptr) return;
  stack_t stack{};
  stack.ss_flags = SS_DISABLE;
  sigaltstack(&stack, nullptr);
  munmap(mapping, g_page_size + kAlternateStackSize);
}

}  // namespace

void install_stack_overflow_reporting() {
  if (g_installed.exchange(true)) return;
  g_page_size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  record_guard_range();
  // The main thread's alternate stack lives as long as the process.
  make_alternate_stack();
  for (const int signal_number : {SIGSEGV, SIGBUS}) {
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    // Leave a handler that someone else installed (a sanitizer, a debugger helper) alone.
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_sigaction = handle_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

StackOverflowThreadGuard::StackOverflowThreadGuard() {
  if (!g_installed.load()) return;
  record_guard_range();
  alternate_stack_ = make_alternate_stack();
}

StackOverflowThreadGuard::~StackOverflowThreadGuard() { drop_alternate_stack(alternate_stack_); }

}  // namespace quillmere
