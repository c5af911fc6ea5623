#pragma once

// Which native styles a window gets from its definition. Pure: the numbers are Win32's, the
// choice is made here and tested as a table.

#include <cstdint>

namespace quillmere {

struct WindowStyleInputs {
  bool has_parent = false;
  bool resizable = true;
  bool minimizable = true;
  bool maximizable = true;
  bool always_on_top = false;
  bool focusable = true;
  bool no_redirection_bitmap = false;
};

struct WindowStyles {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  friend bool operator==(const WindowStyles&, const WindowStyles&) = default;
};

WindowStyles window_styles(const WindowStyleInputs& inputs);

}  // namespace quillmere
