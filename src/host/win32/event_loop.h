#pragma once

// The main thread's message loop, with a hidden message-only window through which any thread
// can hand work to the main thread.
//
// Threading: construct, run, quit and pump_until on the main thread; defer from any thread.
// Lifetime: tasks still queued when the loop is destroyed are dropped without running.

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "base/error.h"

namespace quillmere {

class EventLoop {
 public:
  // Creates the hidden window; fails with the system's error text.
  static Result<std::unique_ptr<EventLoop>> create();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Dispatches messages until quit() is called or a quit message arrives (exit code 0); the
  // message being dispatched when quit() is called is finished first.
  int run();

  // Ends run() with `exit_code` after the current message. The first request wins.
  void quit(int exit_code);
  // Whether the loop has been asked to stop: quit() was called or a quit message was taken.
  bool stopping() const { return quit_requested_ || quit_message_seen_; }

  // Runs `task` on the main thread from the loop. Callable from any thread.
  void defer(std::function<void()> task);

  // Dispatches messages until `done` is true, for calls that complete through the loop while
  // the main thread waits for them. Stops early, returning false, when quit() is called or a
  // quit message arrives; such a quit message is posted again so that the outer loop ends too.
  bool pump_until(const std::function<bool()>& done);

  // Kept for the tests: they check that the hidden window is not among the top-level ones.
  HWND message_window() const { return window_; }

 private:
  EventLoop() = default;
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void run_deferred_tasks();

  HWND window_ = nullptr;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool quit_requested_ = false;
  bool quit_message_seen_ = false;
  int exit_code_ = 0;
};

}  // namespace quillmere
