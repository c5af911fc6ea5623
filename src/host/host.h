#pragma once

// The platform-neutral host: the window table, window and web view creation, close
// requests, host events and the program's exit. It drives a Platform and a WebviewRuntime
// and takes no platform decision of its own.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/window_definition.h"

#include "base/error.h"
#include "base/file_path.h"
#include "base/process_environment.h"
#include "host/page_bridge.h"
#include "host/platform.h"
#include "host/platform_traits.h"
#include "host/webview/webview.h"

namespace quillmere {

inline constexpr std::string_view kAppIdentifier = "org.quillmere.desk";
inline constexpr std::string_view kFailedToSetupApp = "Failed to setup app: ";
// A failure while the host is assembled, its event loop included (the display, OLE, DPI
// awareness, the hidden window), before any window exists.
inline constexpr std::string_view kFailedToStart = "Quillmere failed to start: ";
inline constexpr std::string_view kRuntimeErrorPrefix = "runtime error: ";
inline constexpr std::string_view kRuntimeMissing =
    "Could not find the webview runtime, make sure it is installed";
inline constexpr std::string_view kFailedToCreateWebview = "failed to create webview: ";

inline constexpr int kExitCodeNormal = 0;
inline constexpr int kExitCodeFailure = 101;

// What start-up hands to the host.
struct HostContext {
  std::string identifier = std::string(kAppIdentifier);
  PlatformTraits traits;  // of the platform the host runs on
  // The window definitions; those whose `create` is set open when the loop is ready.
  std::vector<WindowDefinition> windows;
  // The default window icon, loaded once at start-up; without one (its loader failed) windows
  // keep the system's icon.
  std::optional<WindowIcon> icon;
  PageBridge* bridge = nullptr;  // scripts, schemes, messages and events
  // Makes the runtime check fail, for the test shell's "runtime" failure step.
  bool simulate_missing_runtime = false;
  // Writes a fatal report with `message`; the host then exits with 101. Defaults to a line
  // on the standard error stream.
  std::function<void(std::string_view message)> report_fatal;
  // Reads an environment variable; defaults to get_environment_variable.
  EnvironmentLookup getenv;
};

// Threads: the host lives on the main thread, and every member function is called there.
// What it hands out to other code may be used from any thread: the bridge's script
// evaluators and the responders of scheme requests post their work to the main thread
// through Platform::defer.
class Host {
 public:
  Host(HostContext& context, Platform& platform, WebviewRuntime& runtime);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Checks the runtime, runs the event loop, creates the windows when it is ready and
  // returns the loop's exit code.
  int run();

  // Creates a window and its web view from its definition. Succeeds without a window when
  // the window was closed, or the loop asked to stop, while its web view was being made.
  Result<void> create_window(const WindowDefinition& definition);

  // Reports `message` as fatal and ends the run with 101 once the current message has been
  // dispatched; later calls do nothing.
  void end_with_failure(std::string_view message);

  // Writes a fatal report through the context, or to the standard error stream when start-up
  // gave no reporter; for failures before a host exists.
  static void report_fatal(HostContext& context, std::string_view message);

  // Starts a script in a web view's page; false for a label that names no live web view.
  // Main thread only: others reach it through the evaluator given to the bridge.
  bool evaluate(std::string_view webview_label, const std::string& script);
  // The labels of the live web views.
  std::vector<std::string> webview_labels() const;

  // Kept for the tests: they check which labels have a window after one opens or closes.
  bool has_window(std::string_view label) const;
  std::size_t window_count() const { return windows_.size(); }
  // Labels of the web views that use each profile folder (none: the runtime's default).
  const std::map<std::optional<FilePath>, std::set<std::string>>& profile_contexts() const {
    return profile_contexts_;
  }

 private:
  struct WebviewRecord;
  struct WindowRecord;
  class WindowEvents;
  class WebviewEvents;
  class MainThreadResponder;

  using ProfileKey = std::optional<FilePath>;

  Result<void> create_webview(const std::shared_ptr<WindowRecord>& window,
                              const ProfileKey& profile);
  // Runs the loop until the shown window has been drawn; false when the window was closed,
  // or the loop asked to stop, meanwhile.
  bool let_window_paint(const std::shared_ptr<WindowRecord>& window);
  bool on_main_thread() const { return std::this_thread::get_id() == main_thread_; }
  ScriptEvaluator evaluator_for(const WebviewRecord& webview);
  WindowRecord* find_window(std::string_view label);
  void emit(std::string_view event, const nlohmann::json& payload,
            const EventRecipients& recipients);

  // Notifications, dispatched by the per-window and per-web-view listeners.
  void window_close_requested(WindowRecord& window);
  void window_destroyed(const std::string& label);
  void window_resized(WindowRecord& window, std::uint32_t width, std::uint32_t height,
                      bool minimized);
  void window_moved(WindowRecord& window, std::int32_t x, std::int32_t y);
  void window_activation_changed(WindowRecord& window, bool active);
  void window_focus_received(WindowRecord& window);
  void system_theme_changed(WindowRecord& window, ColourScheme system_theme);
  void webview_close_requested(const std::string& window_label, const std::string& label);
  void webview_drag(WindowRecord& window, const DragEvent& event);
  void leave_profile_context(const ProfileKey& profile, const std::string& label);

  HostContext& context_;
  Platform& platform_;
  WebviewRuntime& runtime_;
  const std::thread::id main_thread_;
  std::optional<bool> runtime_available_;  // asked before the first web view
  bool failed_ = false;
  // Shared so that a window being given its web view survives its own destruction until
  // `create` has returned.
  std::map<std::string, std::shared_ptr<WindowRecord>, std::less<>> windows_;
  std::map<ProfileKey, std::set<std::string>> profile_contexts_;
};

}  // namespace quillmere
