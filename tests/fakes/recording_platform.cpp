/*
 * Stands in for a native platform without opening real windows: calls are written to one shared
 * log, and deferred work waits in a queue that run and pump_until work through on the calling
 * thread. Windows hold a reference to the platform, so it must outlive them. The mutex guards only
 * the queue; log entries are written without it.
 */
#include "fakes/recording_platform.h"

#include <stdexcept>

namespace quillmere::testing {

RecordingNativeWindow::RecordingNativeWindow(RecordingPlatform& platform,
                                             NativeWindowOptions window_options,
                                             NativeWindowListener& window_listener)
    : options(std::move(window_options)), listener(window_listener), platform_(platform) {}

void RecordingNativeWindow::set_icon(const WindowIcon& window_icon) {
  icon = window_icon;
  platform_.log->push_back("window.set_icon");
}

void RecordingNativeWindow::set_theme(ColourScheme window_theme) {
  theme = window_theme;
  platform_.log->push_back(window_theme == ColourScheme::kDark ? "window.set_theme dark"
                                                               : "window.set_theme light");
}

void RecordingNativeWindow::show(bool activate) {
  platform_.log->push_back(activate ? "window.show activate" : "window.show");
  // A repeated show is logged but neither marks nor schedules painting again.
  if (shown) return;
  shown = true;
  if (!platform_.windows_paint_in_loop) {
    *painted = true;
    return;
  }
  // Held by the task itself: the window may be gone when the loop gets to it.
  platform_.defer([painted = painted, log = platform_.log] {
    *painted = true;
    log->push_back("window.painted");
  });
}

Bounds RecordingNativeWindow::client_bounds() const {
  // The size comes from the creation options and the origin is fixed at 0, 0.
  return {0, 0, static_cast<std::uint32_t>(options.inner_size.width),
          static_cast<std::uint32_t>(options.inner_size.height)};
}

void RecordingNativeWindow::destroy() {
  if (destroyed) return;
  // Set before the listener is told, so a destroy call made from on_destroyed returns at once and
  // the listener hears of it only once.
  destroyed = true;
  platform_.log->push_back("window.destroy");
  listener.on_destroyed();
}

RecordingPlatform::RecordingPlatform()
    : log(std::make_shared<std::vector<std::string>>()), data_folder(FilePath("/nonexistent")) {}

int RecordingPlatform::run(std::function<void()> on_ready) {
  log->push_back("platform.run");
  on_ready();
  // Also runs tasks queued by other tasks, and does not stop at a quit. With the queue empty, run
  // returns instead of waiting, giving kStillRunning if no quit code was recorded.
  drain();
  return quit_code.value_or(kStillRunning);
}

void RecordingPlatform::quit(int exit_code) {
  log->push_back("platform.quit " + std::to_string(exit_code));
  // The first code wins: quit(3) followed by quit(5) leaves 3.
  if (!quit_code) quit_code = exit_code;
}

void RecordingPlatform::defer(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  deferred_.push_back(std::move(task));
}

bool RecordingPlatform::run_one() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (deferred_.empty()) return false;
    task = std::move(deferred_.front());
    deferred_.pop_front();
  }
  // Runs outside the lock, because a task may call defer, which takes the same mutex.
  task();
  return true;
}

void RecordingPlatform::drain() {
  while (run_one()) {
  }
}

std::size_t RecordingPlatform::pending_tasks() {
  std::lock_guard lock(mutex_);
  return deferred_.size();
}

bool RecordingPlatform::pump_until(const std::function<bool()>& done) {
  log->push_back("platform.pump");
  for (;;) {
    // Checked before done(), so stopping gives false even if the condition holds. If done() turns
    // true after the second of three queued tasks, the third stays queued; an empty queue gives
    // false rather than a wait.
    if (stopping()) return false;
    if (done()) return true;
    if (!run_one()) return false;
  }
}

void RecordingPlatform::post_quit_message(int exit_code) {
  // Unlike quit, the code is recorded only when the queue reaches this task, so work queued
  // earlier runs first.
  defer([this, exit_code] {
    log->push_back("platform.quit_message " + std::to_string(exit_code));
    if (!quit_code) quit_code = exit_code;
  });
}

Result<std::unique_ptr<NativeWindow>> RecordingPlatform::create_window(
    const NativeWindowOptions& options, NativeWindowListener& listener) {
  log->push_back("window.create " + options.definition.label);
  // Adds one entry per window created while a folder is watched, showing whether the folder was
  // already there at that moment.
  if (watched_folder) folder_existed_at_window.push_back(std::filesystem::exists(*watched_folder));
  auto window = std::make_unique<RecordingNativeWindow>(*this, options, listener);
  // The caller owns the window; this list keeps a plain pointer for lookups by the test.
  windows.push_back(window.get());
  return std::unique_ptr<NativeWindow>(std::move(window));
}

RecordingNativeWindow& RecordingPlatform::window_labelled(std::string_view label) {
  for (RecordingNativeWindow* window : windows) {
    // With duplicate labels the window created first is returned.
    if (window->options.definition.label == label) return *window;
  }
  throw std::out_of_range("no window labelled " + std::string(label));
}

MonitorArea RecordingPlatform::monitor_at(std::optional<LogicalPoint> position) {
  monitor_queries.push_back(position);
  return monitor;
}

Result<FilePath> RecordingPlatform::local_data_folder() {
  log->push_back("platform.local_data_folder");
  return data_folder;
}

void RecordingPlatform::show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) {
  dialogs.emplace_back(dialog.title);
  log->push_back("platform.missing_runtime_dialog");
}

}  // namespace quillmere::testing
