// Loads the application's address again after a failure: after the schedule's next pause
// (host/retry_schedule.h, the same pauses as on Linux), and at once when Windows reports a
// network interface coming up (network_watch.h). Each arming is good for one retry.
//
// Threading: main thread only; the pauses are thread timers (SetTimer without a window),
// whose WM_TIMER the event loop dispatches. Lifetime: `retry` is never called after
// destruction.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>

#include "host/retry_schedule.h"
#include "host/webview/webview2/network_watch.h"

namespace quillmere {

class Platform;

class WindowsNetworkRetry {
 public:
  // `platform`: for the network reports; none watches no network (tests call
  // network_back() themselves).
  WindowsNetworkRetry(std::function<void()> retry, Platform* platform);
  ~WindowsNetworkRetry();
  WindowsNetworkRetry(const WindowsNetworkRetry&) = delete;
  WindowsNetworkRetry& operator=(const WindowsNetworkRetry&) = delete;

  // Something failed: retry after the next pause (each arming without a success waits longer).
  void arm();
  // It worked, or there is nothing to retry: nothing pending, and the next failure starts
  // with the first pause.
  void succeeded();
  // A network came up: an armed retry happens at once, and the pauses start over.
  void network_back();
  bool armed() const { return pending_.armed(); }

 private:
  void fire();
  void stop_timer();
  static void CALLBACK on_timer(HWND, UINT, UINT_PTR timer, DWORD);

  std::function<void()> retry_;
  PendingRetry pending_;
  std::optional<NetworkWatch> watch_;
  UINT_PTR timer_ = 0;
};

}  // namespace quillmere
