/*
 * Sets the process's DPI awareness and answers DPI questions about windows, using newer Windows
 * functions found at run time and older ones as fallbacks. system_dpi_awareness_functions wraps
 * the functions it finds in closures, and apply_dpi_awareness decides which of them to call, so
 * the order of attempts does not depend on the real system. The window helpers look their function
 * up on each call and keep no state.
 */
#include "host/win32/dpi_awareness.h"

#include "host/win32/system_function.h"

namespace quillmere {

namespace {

// shcore's PROCESS_DPI_AWARENESS value; the header is not needed for one number.
constexpr int kProcessPerMonitorDpiAware = 2;

using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);
using SetProcessDpiAwarenessFn = HRESULT(WINAPI*)(int);
using SetProcessDpiAwareFn = BOOL(WINAPI*)();
using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// DPI_AWARENESS_CONTEXT values are small negative pseudo-handles.
HANDLE awareness_context(DpiAwarenessCall call) {
  // Version 2 maps to -4; any other call, kContextPerMonitor included, maps to -3.
  return reinterpret_cast<HANDLE>(
      static_cast<INT_PTR>(call == DpiAwarenessCall::kContextPerMonitorV2 ? -4 : -3));
}

}  // namespace

std::vector<DpiAwarenessCall> apply_dpi_awareness(const DpiAwarenessFunctions& functions) {
  std::vector<DpiAwarenessCall> calls;
  if (functions.set_context) {
    calls.push_back(DpiAwarenessCall::kContextPerMonitorV2);
    // This is the one result that steers the sequence. When version 2 is refused, the list becomes
    // kContextPerMonitorV2, kContextPerMonitor whether or not the second call succeeds: it records
    // attempts, not successes.
    if (functions.set_context(DpiAwarenessCall::kContextPerMonitorV2)) return calls;
    calls.push_back(DpiAwarenessCall::kContextPerMonitor);
    functions.set_context(DpiAwarenessCall::kContextPerMonitor);
    return calls;
  }
  if (functions.set_per_monitor) {
    calls.push_back(DpiAwarenessCall::kProcessPerMonitor);
    functions.set_per_monitor();
    return calls;
  }
  if (functions.set_dpi_aware) {
    calls.push_back(DpiAwarenessCall::kProcessDpiAware);
    functions.set_dpi_aware();
  }
  return calls;
}

DpiAwarenessFunctions system_dpi_awareness_functions() {
  DpiAwarenessFunctions functions;
  if (auto set_context = system_function<SetProcessDpiAwarenessContextFn>(
          L"user32.dll", "SetProcessDpiAwarenessContext")) {
    // The closure keeps the bare function pointer, which needs its DLL to stay loaded;
    // system_function_address does not unload it.
    functions.set_context = [set_context](DpiAwarenessCall call) {
      return set_context(awareness_context(call)) != FALSE;
    };
  }
  if (auto set_awareness =
          system_function<SetProcessDpiAwarenessFn>(L"shcore.dll", "SetProcessDpiAwareness")) {
    functions.set_per_monitor = [set_awareness] {
      return SUCCEEDED(set_awareness(kProcessPerMonitorDpiAware));
    };
  }
  if (auto set_aware = system_function<SetProcessDpiAwareFn>(L"user32.dll", "SetProcessDPIAware")) {
    functions.set_dpi_aware = [set_aware] { return set_aware() != FALSE; };
  }
  return functions;
}

void enable_non_client_dpi_scaling(HWND window) {
  if (auto enable = system_function<EnableNonClientDpiScalingFn>(L"user32.dll",
                                                                 "EnableNonClientDpiScaling")) {
    enable(window);
  }
}

UINT window_dpi(HWND window) {
  if (auto get_dpi = system_function<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow")) {
    // GetDpiForWindow answers 0 for an invalid window, so a null handle falls through to the
    // screen's DPI.
    if (const UINT dpi = get_dpi(window); dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  // USER_DEFAULT_SCREEN_DPI is 96, the 100% scale, so callers get a usable DPI even without a
  // screen context.
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

bool adjust_window_rect_for_dpi(RECT& rect, DWORD style, DWORD ex_style, UINT dpi) {
  if (auto adjust =
          system_function<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi")) {
    return adjust(&rect, style, FALSE, ex_style, dpi) != FALSE;
  }
  // This older function has no DPI parameter, so dpi has no effect on this path. FALSE means a
  // window without a menu, as above.
  return AdjustWindowRectEx(&rect, style, FALSE, ex_style) != FALSE;
}

}  // namespace quillmere
