// Runs work later on the calling thread, from its message loop: the stand-in completes every
// asynchronous call this way, never inside the call, as the runtime does.
#pragma once

#include <functional>

namespace quillmere::fake_webview2 {

// Both must be called on the thread that will run the task (the host's main thread).
void post_to_this_thread(std::function<void()> task);
void post_to_this_thread_after(unsigned milliseconds, std::function<void()> task);

}  // namespace quillmere::fake_webview2
