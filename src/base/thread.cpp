/*
 * Runs a function on a new pthread with a chosen stack size and ties the thread's life to an
 * owning object. The starter packs name and body into a heap block that passes to the new thread,
 * which sets up its names and overflow reporting before calling the body. Destroying or
 * overwriting the owner waits for the thread.
 */
#include "base/thread.h"

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "base/stack_overflow.h"
#include "base/thread_name.h"

namespace quillmere {

namespace {

struct StartData {
  std::string name;
  std::move_only_function<void()> body;
};

// The noexcept turns an exception that leaves the body into std::terminate instead of letting it
// unwind into the pthread library.
void* run_thread(void* argument) noexcept {
  const std::unique_ptr<StartData> start(static_cast<StartData*>(argument));
  set_current_thread_name(start->name);
  set_os_thread_name(start->name);
  const StackOverflowThreadGuard guard;
  start->body();
  return nullptr;
}

}  // namespace

struct NativeThread::Handle {
  pthread_t thread{};
  bool joined = false;
};

NativeThread::NativeThread(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

NativeThread::NativeThread(NativeThread&& other) noexcept = default;

NativeThread& NativeThread::operator=(NativeThread&& other) noexcept {
  if (this != &other) {
    // The thread held so far must be joined before its handle is replaced, because destroying a
    // Handle does not join.
    join();
    handle_ = std::move(other.handle_);
  }
  return *this;
}

NativeThread::~NativeThread() { join(); }

void NativeThread::join() {
  // A moved-from object has no handle, so its destructor passes through here without waiting.
  if (!handle_ || handle_->joined) return;
  pthread_join(handle_->thread, nullptr);
  handle_->joined = true;
}

Result<NativeThread> NativeThread::start(std::string name, std::size_t stack_size,
                                         std::move_only_function<void()> body) {
  pthread_attr_t attr;
  if (const int rc = pthread_attr_init(&attr); rc != 0) return fail(system_error(rc));
  struct AttrCleanup {
    pthread_attr_t* attr;
    ~AttrCleanup() { pthread_attr_destroy(attr); }
  } cleanup{&attr};
#ifdef _WIN32
  // winpthreads passes the size on as a 32-bit number; a larger one would silently wrap.
  if (stack_size > 0xFFFFFFFFU) return fail(system_error(EINVAL));
#endif
#ifdef PTHREAD_STACK_MIN
  // Raises a request below the system's minimum, which pthread_attr_setstacksize would refuse.
  stack_size = std::max<std::size_t>(stack_size, PTHREAD_STACK_MIN);
#endif
  if (const int rc = pthread_attr_setstacksize(&attr, stack_size); rc != 0) {
    return fail(system_error(rc));
  }
  auto handle = std::make_unique<Handle>();
  auto start = std::make_unique<StartData>(StartData{std::move(name), std::move(body)});
  if (const int rc = pthread_create(&handle->thread, &attr, run_thread, start.get()); rc != 0) {
    return fail(system_error(rc));
  }
  // Released only after success, so a failed creation still frees the block. Dropping the pointer
  // does not touch the data, which the thread may already have deleted.
  start.release();  // the thread owns it now
  return NativeThread(std::move(handle));
}

}  // namespace quillmere
