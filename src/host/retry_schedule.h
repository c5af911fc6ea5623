#pragma once

// The pauses between automatic retries of a main page that could not be loaded. Not
// thread-safe; owned by whoever retries.

#include <array>
#include <chrono>
#include <cstddef>
#include <utility>

namespace quillmere {

// Short at first, so that a brief outage is over almost unnoticed; then doubling up to five
// minutes, so that a service that stays away is not asked again every few seconds. A network
// that comes back is not waited for at all: that retries at once and starts over.
inline constexpr std::array<std::chrono::seconds, 7> kRetryPauses = {
    std::chrono::seconds(5),   std::chrono::seconds(10), std::chrono::seconds(20),
    std::chrono::seconds(40),  std::chrono::seconds(80), std::chrono::seconds(160),
    std::chrono::seconds(300),
};

class RetrySchedule {
 public:
  // The pause before the next retry; each call moves on, and the last pause repeats.
  std::chrono::seconds next_pause();
  // What next_pause() will give, without moving on.
  std::chrono::seconds peek() const;
  // The next pause is the first again (after a load that succeeded, or a network change).
  void start_over() { taken_ = 0; }

 private:
  std::size_t taken_ = 0;
};

// Whether a retry waits, and the pauses it waits: what every platform's retry decides alike,
// each with its own timer and network reports. Not thread-safe; owned by the retry.
class PendingRetry {
 public:
  // Something failed: a retry waits, for the pause this returns (each arming without a
  // success waits longer).
  std::chrono::seconds arm() {
    armed_ = true;
    return schedule_.next_pause();
  }
  // It worked, or there is nothing to retry: nothing waits, and the pauses start over.
  void succeeded() {
    armed_ = false;
    schedule_.start_over();
  }
  // The pause is over: true when a retry waited (it is then taken).
  bool take() { return std::exchange(armed_, false); }
  // The network is back: true when a retry waited (it is then taken, at once, and the pauses
  // start over).
  bool take_for_network() {
    if (!armed_) return false;
    schedule_.start_over();
    return take();
  }
  bool armed() const { return armed_; }
  // The pause the next arming waits.
  std::chrono::seconds next_pause() const { return schedule_.peek(); }

 private:
  RetrySchedule schedule_;
  bool armed_ = false;
};

}  // namespace quillmere
