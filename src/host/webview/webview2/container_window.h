// The child window inside a top-level window that parents one web view. It fills the given
// bounds; the runtime's own windows live inside it, so destroying it removes the page while
// the top-level window stays.
//
// Threading: main thread. Lifetime: the window is destroyed with the object, or earlier with
// its parent (handle() is then a stale handle, which IsWindow tells).
#pragma once

#include <windows.h>

#include <string>

#include "base/error.h"

namespace quillmere {

class ContainerWindow {
 public:
  // A visible child of `parent` covering its client area.
  static Result<ContainerWindow> create(HWND parent);

  ContainerWindow(ContainerWindow&& other) noexcept;
  ContainerWindow& operator=(ContainerWindow&& other) noexcept;
  ContainerWindow(const ContainerWindow&) = delete;
  ContainerWindow& operator=(const ContainerWindow&) = delete;
  ~ContainerWindow();

  HWND handle() const { return window_; }
  // Physical pixels, relative to the parent's client area.
  void move(int x, int y, int width, int height);
  void destroy();

 private:
  explicit ContainerWindow(HWND window) : window_(window) {}
  HWND window_ = nullptr;
};

}  // namespace quillmere
