/*
 * Builds the style bits for a window by starting from a fixed set and adding one flag per input.
 */
#include "host/win32/window_style.h"

#include <windows.h>

namespace quillmere {

WindowStyles window_styles(const WindowStyleInputs& inputs) {
  WindowStyles styles;
  styles.ex_style = WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES;
  // A window without parent gets a taskbar button.
  if (!inputs.has_parent) styles.ex_style |= WS_EX_APPWINDOW;
  if (inputs.always_on_top) styles.ex_style |= WS_EX_TOPMOST;
  if (!inputs.focusable) styles.ex_style |= WS_EX_NOACTIVATE;
  if (inputs.no_redirection_bitmap) styles.ex_style |= WS_EX_NOREDIRECTIONBITMAP;

  // The minimise and maximise boxes need WS_SYSMENU, so it is part of the fixed set. WS_VISIBLE is
  // absent: the window stays hidden until shown.
  styles.style = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
  if (inputs.resizable) styles.style |= WS_SIZEBOX;
  if (inputs.minimizable) styles.style |= WS_MINIMIZEBOX;
  if (inputs.maximizable) styles.style |= WS_MAXIMIZEBOX;
  return styles;
}

}  // namespace quillmere
