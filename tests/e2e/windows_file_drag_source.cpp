// Drags one file onto the web view of the window titled "A/L Quillmere" from a process of its
// own, as a user dragging it from the file manager would: the cursor goes onto the runtime's
// window inside it (class QuillmereFakeWebViewChild, the stand-in runtime's), then OLE's own
// drag loop carries a CF_HDROP list with the file's path to whatever drop target is
// registered there, enters at the first point, moves to the second and drops.
//   windows_file_drag_source.exe <path> <x> <y> <x> <y>   (points in the runtime window's
//                                                           client area, physical pixels)
// Prints what happened; exits with 0 when the target took the drop as a copy.
#include <ole2.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "fakes/win32/file_list_data.h"

namespace {

constexpr wchar_t kMainWindowTitle[] = L"A/L Quillmere";
constexpr wchar_t kRuntimeWindowClass[] = L"QuillmereFakeWebViewChild";
// Calls of QueryContinueDrag while the button is "held": a few at the first point, a few at
// the second, then the button is "released".
constexpr int kMoveAtCall = 3;
constexpr int kDropAtCall = 6;

// The user's hand: holds the button at the first point, moves to the second, lets go there.
// It lives on main's stack: the reference counts only answer OLE.
class ScriptedHand final : public IDropSource {
 public:
  explicit ScriptedHand(POINT second) : second_(second) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
      *object = static_cast<IDropSource*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
    if (escape) return DRAGDROP_S_CANCEL;
    ++calls_;
    if (calls_ == kMoveAtCall) SetCursorPos(second_.x, second_.y);
    return calls_ >= kDropAtCall ? DRAGDROP_S_DROP : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  POINT second_;
  int calls_ = 0;
};

BOOL CALLBACK find_runtime_window(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wcscmp(name, kRuntimeWindowClass) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The point of the runtime's window at `x`, `y` of its client area, on the screen.
POINT on_screen(HWND window, const wchar_t* x, const wchar_t* y) {
  POINT point{std::wcstol(x, nullptr, 10), std::wcstol(y, nullptr, 10)};
  ClientToScreen(window, &point);
  return point;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 6) {
    std::fprintf(stderr, "usage: windows_file_drag_source.exe <path> <x> <y> <x> <y>\n");
    return 2;
  }
  HWND main_window = FindWindowW(nullptr, kMainWindowTitle);
  HWND runtime_window = nullptr;
  if (main_window != nullptr) {
    EnumChildWindows(main_window, find_runtime_window, reinterpret_cast<LPARAM>(&runtime_window));
  }
  if (runtime_window == nullptr) {
    std::fprintf(stderr, "no window of class QuillmereFakeWebViewChild in the main window\n");
    return 1;
  }
  const POINT first = on_screen(runtime_window, arguments[2], arguments[3]);
  const POINT second = on_screen(runtime_window, arguments[4], arguments[5]);
  SetCursorPos(first.x, first.y);
  if (WindowFromPoint(first) != runtime_window || WindowFromPoint(second) != runtime_window) {
    std::fprintf(stderr, "the points are not on the runtime's window\n");
    return 1;
  }
  if (FAILED(OleInitialize(nullptr))) return 1;
  quillmere::FileListData data({arguments[1]});
  ScriptedHand hand(second);
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result =
      DoDragDrop(&data, &hand, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
  std::printf("DoDragDrop hr=0x%08lX effect=%lu\n", static_cast<unsigned long>(result),
              static_cast<unsigned long>(effect));
  OleUninitialize();
  LocalFree(arguments);
  return result == DRAGDROP_S_DROP && effect == DROPEFFECT_COPY ? 0 : 1;
}
