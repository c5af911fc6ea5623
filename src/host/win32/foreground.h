#pragma once

// Bringing a full-screen window to the foreground. Windows may refuse a program that is not
// in the foreground already; a key press of the user's lifts that refusal, so a synthetic
// press and release of the left Alt key is sent before asking a second time.

#include <windows.h>

#include <functional>

namespace quillmere {

struct ForegroundActions {
  std::function<bool()> set_foreground;  // whether Windows agreed
  std::function<void()> press_and_release_alt;
};

// Asks once; when refused, presses Alt and asks again. A second refusal is not an error.
// Returns whether the window ended in the foreground.
bool force_foreground(const ForegroundActions& actions);

// The actions for a real window.
ForegroundActions window_foreground_actions(HWND window);

}  // namespace quillmere
