/*
 * Drives a PendingRetry with a GLib timer and the network monitor. Whichever reports first takes
 * the pending retry, so one arming cannot call `retry_` twice.
 */
#include "host/webview/webkitgtk/network_retry.h"

#include <utility>

namespace quillmere {

NetworkRetry::NetworkRetry(std::function<void()> retry, GNetworkMonitor* monitor)
    : retry_(std::move(retry)), monitor_(monitor) {
  if (monitor_ != nullptr) {
    g_object_ref(monitor_);
    g_signal_connect(monitor_, "network-changed", G_CALLBACK(on_network_changed), this);
  }
}

NetworkRetry::~NetworkRetry() {
  stop_timer();
  if (monitor_ != nullptr) {
    g_signal_handlers_disconnect_by_data(monitor_, this);
    g_object_unref(monitor_);
  }
}

void NetworkRetry::arm() {
  // Arming again replaces the running timer, so at most one exists.
  stop_timer();
  const auto pause = pending_.arm();
  timer_ = g_timeout_add_seconds(static_cast<guint>(pause.count()), on_timeout, this);
}

void NetworkRetry::succeeded() {
  stop_timer();
  pending_.succeeded();
}

void NetworkRetry::fire() {
  stop_timer();
  if (pending_.take()) retry_();
}

void NetworkRetry::stop_timer() {
  if (timer_ != 0) g_source_remove(std::exchange(timer_, 0));
}

gboolean NetworkRetry::on_timeout(gpointer self) {
  auto* retry = static_cast<NetworkRetry*>(self);
  // Cleared first: returning G_SOURCE_REMOVE ends this source, so fire() must not remove it too,
  // and `retry_` may store a new timer here.
  retry->timer_ = 0;
  retry->fire();
  return G_SOURCE_REMOVE;
}

// A network that is back is worth a try now, and a fresh start of the pauses.
void NetworkRetry::network_changed(bool available) {
  if (!available || !pending_.take_for_network()) return;
  // Stopped before the call, since `retry_` may arm again and that new timer has to survive.
  stop_timer();
  retry_();
}

void NetworkRetry::on_network_changed(GNetworkMonitor*, gboolean available, gpointer self) {
  static_cast<NetworkRetry*>(self)->network_changed(available != FALSE);
}

}  // namespace quillmere
