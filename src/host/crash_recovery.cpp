/*
 * Limits automatic recoveries by their times: after recoveries at 0, 10 and 20 s, a failure at 30
 * s gets the stopped page and is not recorded, while one at 60 s is recovered again.
 */
#include "host/crash_recovery.h"

namespace quillmere {

Recovery CrashRecovery::failed(EngineFailure failure, Clock::time_point now) {
  if (failure == EngineFailure::kRecoveredByEngine) return Recovery::kNothing;
  while (!recoveries_.empty() && now - recoveries_.front() >= kWindow) recoveries_.pop_front();
  if (recoveries_.size() >= kMaxRecoveries) return Recovery::kShowStoppedPage;
  recoveries_.push_back(now);
  return failure == EngineFailure::kEngineEnded ? Recovery::kMakeWebviewAgain : Recovery::kReload;
}

}  // namespace quillmere
