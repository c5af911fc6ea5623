#pragma once

// A windowing system that records what the host asks of it and lets a test raise the
// notifications a real one would.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/platform.h"

namespace quillmere::testing {

class RecordingPlatform;

class RecordingNativeWindow : public NativeWindow {
 public:
  RecordingNativeWindow(RecordingPlatform& platform, NativeWindowOptions options,
                        NativeWindowListener& listener);
  void set_icon(const WindowIcon& icon) override;
  void set_theme(ColourScheme theme) override;
  void show(bool activate) override;
  // Shown windows are drawn by a task of the loop, unless the platform paints without it.
  bool awaiting_first_paint() const override { return shown && !*painted && !destroyed; }
  double scale_factor() const override { return 1.0; }
  Bounds client_bounds() const override;
  // Destroying tells the listener at once, as GTK and Win32 do.
  void destroy() override;
  void* native_handle() const override { return nullptr; }

  NativeWindowOptions options;
  NativeWindowListener& listener;
  std::optional<ColourScheme> theme;
  std::optional<WindowIcon> icon;
  bool shown = false;
  bool destroyed = false;
  std::shared_ptr<bool> painted = std::make_shared<bool>(false);

 private:
  RecordingPlatform& platform_;
};

class RecordingPlatform : public Platform {
 public:
  RecordingPlatform();

  // Calls `on_ready`, runs what was deferred, and returns the exit code of the first stop
  // request, or kStillRunning when nothing stopped the loop (a real loop would keep waiting).
  int run(std::function<void()> on_ready) override;
  void quit(int exit_code) override;
  bool stopping() const override { return quit_code.has_value(); }
  // Any thread, as the contract says; the tasks are the loop's messages.
  void defer(std::function<void()> task) override;
  // Runs deferred tasks until `done`; false at a stop request, which run() then still
  // returns, or when nothing is left to run (a real loop would wait for ever).
  bool pump_until(const std::function<bool()>& done) override;
  Result<std::unique_ptr<NativeWindow>> create_window(const NativeWindowOptions& options,
                                                      NativeWindowListener& listener) override;
  ColourScheme system_theme() override { return theme; }
  MonitorArea monitor_at(std::optional<LogicalPoint> position) override;
  LogicalSize frame_size(double) override { return frame; }
  Result<FilePath> local_data_folder() override;
  std::string user_language() override { return language; }
  void show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) override;

  // Runs deferred tasks until none is left.
  void drain();
  // A quit message from outside the host (on Win32, WM_QUIT posted by someone else): queued
  // like any message, it stops the loop with `exit_code` when it is dispatched.
  void post_quit_message(int exit_code);
  std::size_t pending_tasks();

  static constexpr int kStillRunning = -1;

  std::shared_ptr<std::vector<std::string>> log;
  ColourScheme theme = ColourScheme::kLight;
  MonitorArea monitor;
  LogicalSize frame;
  Result<FilePath> data_folder;
  std::string language = "en-US";
  // False: windows paint without the loop (as on Win32), and nobody waits for them.
  bool windows_paint_in_loop = true;
  std::vector<std::string> dialogs;  // title of each dialog shown
  std::optional<int> quit_code;
  std::vector<RecordingNativeWindow*> windows;  // owned by the host
  RecordingNativeWindow& window_labelled(std::string_view label);
  // For each created window: whether the profile folder existed when it was made.
  std::optional<std::filesystem::path> watched_folder;
  std::vector<bool> folder_existed_at_window;
  std::vector<std::optional<LogicalPoint>> monitor_queries;

 private:
  bool run_one();

  std::mutex mutex_;  // guards deferred_: defer may be called from any thread
  std::deque<std::function<void()>> deferred_;
};

}  // namespace quillmere::testing
