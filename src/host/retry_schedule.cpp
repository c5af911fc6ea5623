/*
 * Steps an index through the fixed pauses; it stops at 7 and peek() clamps it to the last entry,
 * 300 seconds.
 */
#include "host/retry_schedule.h"

#include <algorithm>

namespace quillmere {

std::chrono::seconds RetrySchedule::next_pause() {
  const std::chrono::seconds pause = peek();
  if (taken_ < kRetryPauses.size()) ++taken_;
  return pause;
}

std::chrono::seconds RetrySchedule::peek() const {
  return kRetryPauses[std::min(taken_, kRetryPauses.size() - 1)];
}

}  // namespace quillmere
