/*
 * Runs a pending retry on a timer or on a network report, whichever comes first. Both paths stop
 * the timer before calling retry_, so the callback may arm again without losing its new timer.
 */
#include "host/webview/webview2/network_retry.h"

#include <map>
#include <utility>

namespace quillmere {

namespace {

// A thread timer's procedure gets only the timer's id: the retry it belongs to, by id. Main
// thread only.
std::map<UINT_PTR, WindowsNetworkRetry*>& retries_by_timer() {
  static std::map<UINT_PTR, WindowsNetworkRetry*> retries;
  return retries;
}

}  // namespace

WindowsNetworkRetry::WindowsNetworkRetry(std::function<void()> retry, Platform* platform)
    : retry_(std::move(retry)) {
  if (platform != nullptr) watch_.emplace(*platform, [this] { network_back(); });
}

WindowsNetworkRetry::~WindowsNetworkRetry() {
  watch_.reset();
  // Also takes this object out of the shared map, which would otherwise keep a dangling pointer.
  stop_timer();
}

void WindowsNetworkRetry::arm() {
  stop_timer();
  const auto pause = std::chrono::duration_cast<std::chrono::milliseconds>(pending_.arm());
  // Without a window the system picks the id; 0 means no timer was made, leaving only a network
  // report to trigger the retry.
  timer_ = SetTimer(nullptr, 0, static_cast<UINT>(pause.count()), &on_timer);
  if (timer_ != 0) retries_by_timer()[timer_] = this;
}

void WindowsNetworkRetry::succeeded() {
  stop_timer();
  pending_.succeeded();
}

void WindowsNetworkRetry::network_back() {
  if (!pending_.take_for_network()) return;
  stop_timer();
  retry_();
}

void WindowsNetworkRetry::fire() {
  stop_timer();
  if (pending_.take()) retry_();
}

void WindowsNetworkRetry::stop_timer() {
  if (timer_ == 0) return;
  KillTimer(nullptr, timer_);
  retries_by_timer().erase(std::exchange(timer_, 0));
}

void CALLBACK WindowsNetworkRetry::on_timer(HWND, UINT, UINT_PTR timer, DWORD) {
  const auto found = retries_by_timer().find(timer);
  // KillTimer does not remove a WM_TIMER already in the queue, so a stopped timer can still arrive
  // here.
  if (found == retries_by_timer().end()) {
    KillTimer(nullptr, timer);
    return;
  }
  found->second->fire();
}

}  // namespace quillmere
