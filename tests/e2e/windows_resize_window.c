/* Asks the window titled "A/L Quillmere" for a new outer size, as a user dragging its border
 * would: windows_resize_window.exe <width> <height> (physical pixels). The window keeps to its
 * own minimum size. */
#include <stdlib.h>
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HWND window = FindWindowW(NULL, L"A/L Quillmere");
  if (window == NULL) return 1;
  return SetWindowPos(window, NULL, 0, 0, atoi(argv[1]), atoi(argv[2]),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
             ? 0
             : 1;
}
