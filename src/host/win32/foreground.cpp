/*
 * Asks Windows to raise a window and retries once after a synthetic key press; the steps come in
 * as callables, so force_foreground itself makes no system call.
 */
#include "host/win32/foreground.h"

namespace quillmere {

bool force_foreground(const ForegroundActions& actions) {
  if (actions.set_foreground()) return true;
  actions.press_and_release_alt();
  return actions.set_foreground();
}

ForegroundActions window_foreground_actions(HWND window) {
  return {[window] { return SetForegroundWindow(window) != FALSE; },
          [] {
            INPUT inputs[2]{};
            inputs[0].type = INPUT_KEYBOARD;
            inputs[0].ki.wVk = VK_LMENU;
            inputs[1].type = INPUT_KEYBOARD;
            inputs[1].ki.wVk = VK_LMENU;
            inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
            // Both events go in one call, so no other input can come between press and release.
            SendInput(2, inputs, sizeof(INPUT));
          }};
}

}  // namespace quillmere
