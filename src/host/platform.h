#pragma once

// The windowing system as the host drives it: an event loop, native windows and their
// notifications, the desktop theme, the user's folders and language, and the one dialog.
// GTK and Win32 implement it; nothing here names a platform type.
//
// Threads: everything is called on the main thread (the one that calls run), except
// Platform::defer, which any thread may call. Notifications are delivered on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/icon_image.h"
#include "app/window_definition.h"
#include "base/error.h"
#include "base/file_path.h"
#include "host/missing_runtime_dialog.h"
#include "host/os_version.h"
#include "host/webview/webview.h"

namespace quillmere {

struct LogicalPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const LogicalPoint&, const LogicalPoint&) = default;
};

struct LogicalSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const LogicalSize&, const LogicalSize&) = default;
};

// RGBA pixels, row by row, four bytes each.
using WindowIcon = RgbaImage;

// What a native window is made with. The backend reads the definition for everything it
// only translates (title, style flags, `windowClassname`, `noRedirectionBitmap`,
// `fullscreen`, `alwaysOnTop`, ...); the members beside it are what the host derived, in
// logical pixels. The definition is the host's record and outlives the native window.
struct NativeWindowOptions {
  const WindowDefinition& definition;
  LogicalSize inner_size;                     // after placement
  std::optional<LogicalPoint> position;       // none: the window system places it
  std::optional<LogicalSize> min_inner_size;  // each limit member may be 0: no limit
  std::optional<LogicalSize> max_inner_size;
  std::optional<Colour> background;  // painted from the first frame; alpha always 255
  DarkTitleBar dark_title_bar = DarkTitleBar::kUnsupported;  // how set_theme darkens the frame
};

// Notifications from one native window, on the main thread. Sizes and positions are
// physical pixels. A notification may destroy the window (and the host's record of it):
// the backend touches nothing of the window after calling one.
class NativeWindowListener {
 public:
  virtual ~NativeWindowListener() = default;
  // The close box, Alt+F4, the window menu: the window stays until the host destroys it.
  virtual void on_close_requested() = 0;
  // The native window is gone; the host drops its record.
  virtual void on_destroyed() = 0;
  // The client area's new size; `minimized` when the size change is a minimisation (the
  // size then says nothing about the client area).
  virtual void on_resized(std::uint32_t width, std::uint32_t height, bool minimized) = 0;
  // Each move and each moving step.
  virtual void on_moved(std::int32_t x, std::int32_t y) = 0;
  // The window became, or stopped being, the active window. This is its focus as pages see
  // it; keyboard focus moving between the window and its web views is not reported (on
  // Win32: WM_ACTIVATE, not WM_SETFOCUS / WM_KILLFOCUS).
  virtual void on_activation_changed(bool active) = 0;
  // The window itself (not one of its web views) received the keyboard focus, e.g. on
  // activation (on Win32: WM_SETFOCUS); the host hands it on to the web views. Pages hear
  // nothing of it.
  virtual void on_focus_received() = 0;
  virtual void on_scale_changed(double scale_factor, std::uint32_t width, std::uint32_t height) = 0;
  virtual void on_system_theme_changed(ColourScheme system_theme) = 0;
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual void set_icon(const WindowIcon& icon) = 0;
  // The frame follows the theme (with the options' dark title bar way), then is repainted.
  virtual void set_theme(ColourScheme theme) = 0;
  virtual void show(bool activate) = 0;
  // True from show() until the window is first drawn, where only the event loop draws it
  // (GTK): the host lets the loop run meanwhile, so that the window is on screen before the
  // web view, whose making holds the loop, exists. It turns false by itself: once drawn, once
  // destroyed, or after a short limit for a window that is never drawn (say, one mapped on
  // another workspace). Win32 windows paint while the web view's creation pumps messages and
  // never wait.
  virtual bool awaiting_first_paint() const = 0;
  virtual double scale_factor() const = 0;
  virtual Bounds client_bounds() const = 0;  // physical pixels
  // Destroys the native window; on_destroyed follows before this returns.
  virtual void destroy() = 0;
  // The platform's handle: GtkWindow* on Linux, HWND on Windows; null once destroyed.
  virtual void* native_handle() const = 0;
};

// A monitor's work area in physical pixels and its scale factor.
struct MonitorArea {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  double scale_factor = 1.0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Runs the event loop on the calling (main) thread; `on_ready` runs once the loop is
  // running. Returns the exit code given to the first quit(), or 0 for a quit message.
  virtual int run(std::function<void()> on_ready) = 0;
  // Stops the loop after the message being dispatched; the first request's code wins.
  virtual void quit(int exit_code) = 0;
  // Whether the loop has been asked to stop (by quit() or a quit message).
  virtual bool stopping() const = 0;
  // Any thread: runs `task` on the main thread once the current message has been
  // dispatched. Tasks run in the order they were deferred.
  virtual void defer(std::function<void()> task) = 0;
  // Main thread, inside a notification or `on_ready`: dispatches messages (deferred tasks
  // included) until `done` returns true or the loop is asked to stop. A stop request seen
  // here is kept for the event loop, which ends as it would have (on Win32 a WM_QUIT taken
  // from the queue here is posted again); returns false then.
  virtual bool pump_until(const std::function<bool()>& done) = 0;

  virtual Result<std::unique_ptr<NativeWindow>> create_window(const NativeWindowOptions& options,
                                                              NativeWindowListener& listener) = 0;
  virtual ColourScheme system_theme() = 0;
  // The monitor holding `position`, or the primary monitor.
  virtual MonitorArea monitor_at(std::optional<LogicalPoint> position) = 0;
  // What a standard decorated frame adds to the inner size, in physical pixels.
  virtual LogicalSize frame_size(double scale_factor) = 0;

  // The per-user folder under which the profile folder lives.
  virtual Result<FilePath> local_data_folder() = 0;
  // The user's interface language as a locale name ("en-US"); empty when unknown.
  virtual std::string user_language() = 0;
  // Blocks until the user dismisses it; failures to show it are ignored.
  virtual void show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) = 0;
};

}  // namespace quillmere
