#include "host/retry_schedule.h"

#include <algorithm>

namespace quillmere {

std::chrono::seconds RetrySchedule::next_pause() {
  const std::size_t index = std::min(taken_, kRetryPauses.size() - 1);
  if (taken_ < kRetryPauses.size()) ++taken_;
  return kRetryPauses[index];
}

}  // namespace quillmere
