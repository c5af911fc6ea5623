/* Tells every top-level window that the colour-set setting changed, as Windows does when the
 * user switches between light and dark: windows_theme_broadcast.exe */
#include <windows.h>

int main(void) {
  DWORD_PTR result = 0;
  LRESULT sent = SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                                     (LPARAM)L"ImmersiveColorSet", SMTO_ABORTIFHUNG, 5000, &result);
  return sent != 0 ? 0 : 1;
}
