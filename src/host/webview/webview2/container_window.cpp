/*
 * Creates, moves and destroys one plain child window, with the object as sole owner of the handle.
 * Creation checks the parent, registers the window class, then sizes the child to the parent's
 * client area; each failure returns an error instead of an object. Moving the object hands over
 * the handle and leaves null behind, so one destructor destroys the window.
 */
#include "host/webview/webview2/container_window.h"

#include <utility>

#include "base/win32/wide_text.h"
#include "host/webview/webview2/webview2_error.h"

namespace quillmere {

namespace {

constexpr wchar_t kContainerClassName[] = L"Quillmere Webview Container";

LRESULT CALLBACK container_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

// Runs on every create; from the second call on, registration fails with
// ERROR_CLASS_ALREADY_EXISTS, which counts as success.
bool register_container_class() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = container_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kContainerClassName;
  // No brush: the web view paints its default background over the whole container.
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

Result<ContainerWindow> ContainerWindow::create(HWND parent) {
  if (parent == nullptr || !IsWindow(parent)) {
    return fail(webview2_error("the window has no native window"));
  }
  if (!register_container_class()) {
    return fail(webview2_error("cannot register the container window class: " + last_error_text()));
  }
  // Stays all zero if GetClientRect fails, which gives a 0 by 0 child rather than garbage sizes.
  RECT client{};
  GetClientRect(parent, &client);
  const HWND window = CreateWindowExW(0, kContainerClassName, L"",
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                                      0, client.right - client.left, client.bottom - client.top,
                                      parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    return fail(webview2_error("cannot create the container window: " + last_error_text()));
  }
  return ContainerWindow(window);
}

ContainerWindow::ContainerWindow(ContainerWindow&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)) {}

ContainerWindow& ContainerWindow::operator=(ContainerWindow&& other) noexcept {
  // Without this test, self-assignment would destroy the window it should keep.
  if (this != &other) {
    destroy();
    window_ = std::exchange(other.window_, nullptr);
  }
  return *this;
}

ContainerWindow::~ContainerWindow() { destroy(); }

void ContainerWindow::move(int x, int y, int width, int height) {
  if (window_ != nullptr && IsWindow(window_)) MoveWindow(window_, x, y, width, height, TRUE);
}

void ContainerWindow::destroy() {
  // The member is cleared before DestroyWindow, which sends messages synchronously, so a nested or
  // repeated call finds null and does nothing.
  const HWND window = std::exchange(window_, nullptr);
  if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

}  // namespace quillmere
