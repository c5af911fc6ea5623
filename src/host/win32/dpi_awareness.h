#pragma once

// Process-wide DPI awareness, made once before the first window, and the per-window
// non-client scaling. The functions differ between Windows versions, so they are looked up
// at run time; the order in which they are tried is decided here.

#include <windows.h>

#include <functional>
#include <vector>

namespace quillmere {

enum class DpiAwarenessCall {
  kContextPerMonitorV2,  // SetProcessDpiAwarenessContext(PER_MONITOR_AWARE_V2)
  kContextPerMonitor,    // SetProcessDpiAwarenessContext(PER_MONITOR_AWARE)
  kProcessPerMonitor,    // SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE)
  kProcessDpiAware,      // SetProcessDPIAware()
};

// The functions this Windows has; an empty member is a function it lacks. Each returns
// whether the call succeeded.
struct DpiAwarenessFunctions {
  std::function<bool(DpiAwarenessCall)> set_context;  // the two context calls
  std::function<bool()> set_per_monitor;
  std::function<bool()> set_dpi_aware;
};

// The newest mechanism present decides: with the context function, version 2 and, if that
// fails, version 1, and nothing else; otherwise the per-monitor call; otherwise the plain
// DPI-aware call. Returns the calls made, in order.
std::vector<DpiAwarenessCall> apply_dpi_awareness(const DpiAwarenessFunctions& functions);

// The functions of user32 and shcore, looked up now.
DpiAwarenessFunctions system_dpi_awareness_functions();

// Lets the frame of a window scale with its monitor, where Windows has the function. Call it
// while the window handles WM_NCCREATE.
void enable_non_client_dpi_scaling(HWND window);

// The window's DPI, or the screen's where the per-window query is missing.
UINT window_dpi(HWND window);

// AdjustWindowRectExForDpi where Windows has it, AdjustWindowRectEx otherwise.
bool adjust_window_rect_for_dpi(RECT& rect, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace quillmere
