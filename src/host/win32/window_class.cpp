/*
 * Registers a window class with the program's module as its owner.
 */
#include "host/win32/window_class.h"

#include <string>

#include "base/win32/wide_text.h"

namespace quillmere {

Result<void> register_window_class(std::wstring_view name, WNDPROC procedure, UINT style) {
  // The view need not end in a null character, which lpszClassName requires.
  const std::wstring class_name(name);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = style;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name.c_str();
  // When the name is already taken, the earlier registration stays in force with its own procedure
  // and style.
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return fail(last_error_text());
  }
  return {};
}

}  // namespace quillmere
