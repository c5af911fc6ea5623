/*
 * Defers work to the calling thread's own message loop. Each thread that posts gets its own hidden
 * message-only window and its own map of pending tasks. A task is stored under a fresh number,
 * which travels as the WPARAM of a posted message or as a timer id, and the window procedure uses
 * it to find and run the task. Nothing runs until that thread dispatches messages.
 */
#include "fakes/webview2_loader/thread_queue.h"

#include <windows.h>

#include <map>
#include <utility>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace quillmere::fake_webview2 {
namespace {

constexpr UINT kRunTask = WM_APP + 1;
constexpr wchar_t kWindowClass[] = L"QuillmereFakeWebView2Queue";

thread_local std::map<UINT_PTR, std::function<void()>> tasks;
// Posted tasks and timers draw on this one counter, so a timer id cannot match the id of a waiting
// posted task.
thread_local UINT_PTR next_task_id = 1;

void run(UINT_PTR id) {
  const auto found = tasks.find(id);
  if (found == tasks.end()) return;
  // Taken out of the map before the call, so the task may itself store new tasks.
  std::function<void()> task = std::move(found->second);
  tasks.erase(found);
  task();
}

LRESULT CALLBACK queue_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRunTask) {
    run(wparam);
    return 0;
  }
  if (message == WM_TIMER) {
    // A timer set with SetTimer repeats until it is killed; stopping it first makes the task run
    // once.
    KillTimer(window, wparam);
    run(wparam);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HWND queue_window() {
  thread_local HWND window = nullptr;
  if (window != nullptr) return window;
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
  // Queued work and timers call back into this DLL: keep it loaded even when the host frees
  // the loader, as it may between tests.
  HMODULE pinned = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&queue_procedure), &pinned);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = queue_procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = kWindowClass;
  RegisterClassW(&window_class);  // a second thread finds it registered already
  window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                           nullptr);
  return window;
}

UINT_PTR store(std::function<void()> task) {
  const UINT_PTR id = next_task_id++;
  tasks.emplace(id, std::move(task));
  return id;
}

}  // namespace

void post_to_this_thread(std::function<void()> task) {
  const HWND window = queue_window();
  PostMessageW(window, kRunTask, store(std::move(task)), 0);
}

void post_to_this_thread_after(unsigned milliseconds, std::function<void()> task) {
  const HWND window = queue_window();
  SetTimer(window, store(std::move(task)), milliseconds, nullptr);
}

}  // namespace quillmere::fake_webview2
