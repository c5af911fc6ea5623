/*
 * Checks how the options of a window turn into Win32 style and extended style bits, comparing the
 * full values so that an extra bit fails as well as a missing one.
 */
#include "host/win32/window_style.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The bits expected in each case, whatever the options say.
constexpr std::uint32_t kBaseStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr std::uint32_t kBaseExStyle = WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES;

struct StyleCase {
  const char* name;
  WindowStyleInputs inputs;
  WindowStyles expected;
};

// An unset input keeps its default, so each case names what differs from the main window. Resizing
// and maximising are separate: a window that cannot be resized can still have a maximise box. A
// parent removes WS_EX_APPWINDOW and changes nothing else.
TEST(WindowStyles, FollowTheDefinition) {
  const StyleCase cases[] = {
      {"main window",
       {},
       {kBaseStyle | WS_SIZEBOX | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, kBaseExStyle | WS_EX_APPWINDOW}},
      {"fixed size, no boxes",
       {.resizable = false, .minimizable = false, .maximizable = false},
       {kBaseStyle, kBaseExStyle | WS_EX_APPWINDOW}},
      {"with parent: no taskbar button",
       {.has_parent = true},
       {kBaseStyle | WS_SIZEBOX | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, kBaseExStyle}},
      {"always on top, not focusable, no redirection bitmap",
       {.always_on_top = true, .focusable = false, .no_redirection_bitmap = true},
       {kBaseStyle | WS_SIZEBOX | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
        kBaseExStyle | WS_EX_APPWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE |
            WS_EX_NOREDIRECTIONBITMAP}},
      {"only maximizable",
       {.resizable = false, .minimizable = false},
       {kBaseStyle | WS_MAXIMIZEBOX, kBaseExStyle | WS_EX_APPWINDOW}},
  };
  for (const StyleCase& test : cases) {
    const WindowStyles styles = window_styles(test.inputs);
    EXPECT_EQ(styles.style, test.expected.style) << test.name;
    EXPECT_EQ(styles.ex_style, test.expected.ex_style) << test.name;
  }
}

}  // namespace
}  // namespace quillmere
