#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "base/error.h"

namespace quillmere {

// A joinable OS thread with a chosen stack size. Joined on destruction if still running.
class NativeThread {
 public:
  // Starts `body` on a new thread with a stack of `stack_size` bytes. The thread carries `name`
  // as its report name (current_thread_name) and, as far as the OS allows, as its OS name, and
  // is covered by the stack-overflow reporting. The error is the OS error when the thread
  // cannot be created, e.g. "Resource temporarily unavailable (os error 11)".
  static Result<NativeThread> start(std::string name, std::size_t stack_size,
                                    std::move_only_function<void()> body);

  NativeThread(NativeThread&& other) noexcept;
  NativeThread& operator=(NativeThread&& other) noexcept;
  ~NativeThread();

  // Waits for the thread to end. Does nothing when already joined.
  void join();

 private:
  struct Handle;
  explicit NativeThread(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

// A started thread whose function returns a T, handed over by join().
template <class T>
class NamedThread {
 public:
  NamedThread(NativeThread thread, std::shared_ptr<std::optional<T>> result)
      : thread_(std::move(thread)), result_(std::move(result)) {}

  // Waits for the thread and returns its function's result. Call at most once.
  T join() {
    thread_.join();
    return std::move(**result_);
  }

 private:
  NativeThread thread_;
  std::shared_ptr<std::optional<T>> result_;
};

template <>
class NamedThread<void> {
 public:
  explicit NamedThread(NativeThread thread) : thread_(std::move(thread)) {}
  void join() { thread_.join(); }

 private:
  NativeThread thread_;
};

// Runs `function` on a new thread named `name` with a stack of `stack_size` bytes; join() gives
// back its result. An exception that leaves `function` ends the process (std::terminate).
template <class F, class T = std::invoke_result_t<std::decay_t<F>&>>
Result<NamedThread<T>> spawn_named_thread(std::string name, std::size_t stack_size, F&& function) {
  if constexpr (std::is_void_v<T>) {
    auto thread = NativeThread::start(std::move(name), stack_size, std::forward<F>(function));
    if (!thread) return fail(thread.error());
    return NamedThread<void>(std::move(*thread));
  } else {
    auto result = std::make_shared<std::optional<T>>();
    auto thread = NativeThread::start(
        std::move(name), stack_size,
        [result, function = std::forward<F>(function)]() mutable { result->emplace(function()); });
    if (!thread) return fail(thread.error());
    return NamedThread<T>(std::move(*thread), std::move(result));
  }
}

}  // namespace quillmere
