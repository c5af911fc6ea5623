#include "host/win32/event_loop.h"

#include <memory>
#include <utility>

#include "base/win32/wide_text.h"
#include "host/win32/window_class.h"

namespace quillmere {

namespace {

constexpr const wchar_t* kMessageWindowClass = L"Quillmere Message Window";
constexpr UINT kRunDeferredTasks = WM_APP + 1;

}  // namespace

Result<std::unique_ptr<EventLoop>> EventLoop::create() {
  if (auto registered = register_window_class(kMessageWindowClass, window_procedure, 0);
      !registered) {
    return fail(registered.error());
  }
  std::unique_ptr<EventLoop> loop(new EventLoop());
  loop->window_ = CreateWindowExW(0, kMessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  if (loop->window_ == nullptr) return fail(last_error_text());
  SetWindowLongPtrW(loop->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(loop.get()));
  return loop;
}

EventLoop::~EventLoop() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

int EventLoop::run() {
  MSG message;
  while (!quit_requested_) {
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    if (result == 0) {  // a quit message
      quit_message_seen_ = true;
      return 0;
    }
    if (result == -1) break;  // only for invalid arguments, which are not passed
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return exit_code_;
}

void EventLoop::quit(int exit_code) {
  // The first request wins, a quit message taken by pump_until included.
  if (stopping()) return;
  quit_requested_ = true;
  exit_code_ = exit_code;
  // Wakes a loop that is waiting for its next message.
  PostMessageW(window_, WM_NULL, 0, 0);
}

void EventLoop::defer(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  PostMessageW(window_, kRunDeferredTasks, 0, 0);
}

bool EventLoop::pump_until(const std::function<bool()>& done) {
  MSG message;
  while (!done()) {
    if (stopping()) return false;
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    if (result == 0) {
      // The outer loop ends on it too.
      quit_message_seen_ = true;
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (result == -1) return false;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void EventLoop::run_deferred_tasks() {
  // One task at a time, so that a task that asks to quit ends the loop before the next one.
  while (!stopping()) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

LRESULT CALLBACK EventLoop::window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* loop = reinterpret_cast<EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (loop != nullptr && message == kRunDeferredTasks) {
    loop->run_deferred_tasks();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace quillmere
