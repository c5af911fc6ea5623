#pragma once

// What a window does when its web engine fails under the page: load the page again, make the
// web view again, or, when failures keep coming, stop and show the shell's own page with a
// "Reload" button, so that a page that crashes at once never becomes an endless reload loop.
// Platform-neutral and pure: the caller says what failed and when. Not thread-safe; one per
// window, kept across a web view made again in that window.

#include <chrono>
#include <cstddef>
#include <deque>

namespace quillmere {

enum class EngineFailure {
  kPageProcessEnded,         // the page's own process crashed, was killed or ran out of memory
  kPageProcessUnresponsive,  // the page's own process stopped answering
  kEngineEnded,              // the whole engine (every page of the web view) ended
  kRecoveredByEngine,        // something the engine replaces by itself (a frame's, GPU's process)
};

enum class Recovery {
  kNothing,           // leave it to the engine
  kReload,            // load the last application address again in the same web view
  kMakeWebviewAgain,  // the web view is gone: make it again in the same window and start over
  kShowStoppedPage,   // too many in a row: show the "stopped" page (a web view that is gone is
                      // made again first); its "Reload" is the user's own choice
};

class CrashRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxRecoveries = 3;  // automatic ones, within kWindow
  static constexpr Clock::duration kWindow = std::chrono::seconds(60);

  // The engine failed at `now` (times never go back): what to do about it. kReload and
  // kMakeWebviewAgain count as automatic recoveries; only those of the last kWindow count, so
  // a page that stays up for kWindow after its last recovery starts with a clean slate.
  Recovery failed(EngineFailure failure, Clock::time_point now);

 private:
  std::deque<Clock::time_point> recoveries_;  // oldest first, all within kWindow of the newest
};

}  // namespace quillmere
