/*
 * Registers window classes under test names and reads them back from Windows, checking their
 * style, their empty icon, cursor and brush, and that a repeat is accepted.
 */
#include "host/win32/window_class.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

LRESULT CALLBACK test_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST(WindowClass, RegisteredWithRedrawAndOwnDcAndNoIconCursorOrBrush) {
  // Each test uses its own class name, since a registered class stays for the life of the process.
  ASSERT_TRUE(register_window_class(L"Window Class Test", test_procedure));
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"Window Class Test", &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
  EXPECT_EQ(info.hbrBackground, nullptr);
  EXPECT_EQ(info.hIcon, nullptr);
  EXPECT_EQ(info.hIconSm, nullptr);
  EXPECT_EQ(info.hCursor, nullptr);
}

TEST(WindowClass, RegisteringAgainIsNotAnError) {
  ASSERT_TRUE(register_window_class(L"Window Class Twice", test_procedure));
  // Windows refuses a second registration of the same name, and that refusal has to count as
  // success.
  EXPECT_TRUE(register_window_class(L"Window Class Twice", test_procedure));
}

TEST(WindowClass, TheDefaultName) { EXPECT_EQ(kDefaultWindowClassName, "Window Class"); }

}  // namespace
}  // namespace quillmere
