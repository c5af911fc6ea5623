#pragma once

#include <gio/gio.h>

#include <functional>

#include "host/retry_schedule.h"

namespace quillmere {

// Calls `retry` after the schedule's next pause once armed, and at once when the system's
// network monitor reports that the network is available again. Each arming is good for one
// call. Main thread only; `retry` is never called after destruction.
class NetworkRetry {
 public:
  explicit NetworkRetry(std::function<void()> retry);
  ~NetworkRetry();
  NetworkRetry(const NetworkRetry&) = delete;
  NetworkRetry& operator=(const NetworkRetry&) = delete;

  // Something failed: retry after the next pause (each arming without a success waits longer).
  void arm();
  // It worked: nothing pending, and the next failure starts with the first pause.
  void succeeded();

 private:
  void fire();
  void stop_timer();
  static gboolean on_timeout(gpointer self);
  static void on_network_changed(GNetworkMonitor*, gboolean available, gpointer self);

  std::function<void()> retry_;
  RetrySchedule schedule_;
  GNetworkMonitor* monitor_;
  guint timer_ = 0;
  bool armed_ = false;
};

}  // namespace quillmere
