#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>

#include "host/retry_schedule.h"

namespace quillmere {

// Calls `retry` after the schedule's next pause once armed, and at once when the network
// monitor reports that the network is available again. Each arming is good for one call.
// Main thread only; `retry` is never called after destruction.
class NetworkRetry {
 public:
  // `monitor`: the system's (GLib's default network monitor) unless another is given; none
  // for no monitor at all, as in tests that report changes through network_changed().
  explicit NetworkRetry(std::function<void()> retry,
                        GNetworkMonitor* monitor = g_network_monitor_get_default());
  ~NetworkRetry();
  NetworkRetry(const NetworkRetry&) = delete;
  NetworkRetry& operator=(const NetworkRetry&) = delete;

  // Something failed: retry after the next pause (each arming without a success waits longer).
  void arm();
  // It worked: nothing pending, and the next failure starts with the first pause.
  void succeeded();
  // The monitor reports a change: a network that is available again retries an armed failure
  // at once, and the pauses start over.
  void network_changed(bool available);
  // The pause the next arming waits (what the schedule gives next).
  std::chrono::seconds next_pause() const { return pending_.next_pause(); }

 private:
  void fire();
  void stop_timer();
  static gboolean on_timeout(gpointer self);
  static void on_network_changed(GNetworkMonitor*, gboolean available, gpointer self);

  std::function<void()> retry_;
  PendingRetry pending_;
  GNetworkMonitor* monitor_;
  guint timer_ = 0;
};

}  // namespace quillmere
