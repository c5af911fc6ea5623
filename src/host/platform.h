#pragma once

// The windowing system as the host drives it: an event loop, native windows and their
// notifications, the desktop theme, the user's folders and language, and the one dialog.
// GTK and Win32 implement it; nothing here names a platform type.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/icon_image.h"
#include "base/error.h"
#include "host/missing_runtime_dialog.h"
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

// What a native window is made with; sizes and positions in logical pixels.
struct NativeWindowOptions {
  std::string label;
  std::string title;
  LogicalSize inner_size;
  std::optional<LogicalSize> min_inner_size;  // each limit member may be 0: no limit
  std::optional<LogicalSize> max_inner_size;
  std::optional<LogicalPoint> position;  // none: the window system places it
  bool resizable = true;
  bool minimizable = true;
  bool maximizable = true;
  bool closable = true;
  bool decorations = true;
  bool always_on_top = false;
  bool focusable = true;
  bool skip_taskbar = false;
  std::optional<Rgba> background;  // painted from the first frame, alpha ignored
};

// Notifications from one native window, on the main thread. Sizes and positions are
// physical pixels.
class NativeWindowListener {
 public:
  virtual ~NativeWindowListener() = default;
  // The close box, Alt+F4, the window menu: the window stays until the host destroys it.
  virtual void on_close_requested() = 0;
  // The native window is gone; the host drops its record.
  virtual void on_destroyed() = 0;
  virtual void on_resized(std::uint32_t width, std::uint32_t height) = 0;
  virtual void on_moved(std::int32_t x, std::int32_t y) = 0;
  virtual void on_focus_changed(bool focused) = 0;
  virtual void on_scale_changed(double scale_factor, std::uint32_t width, std::uint32_t height) = 0;
  virtual void on_system_theme_changed(ColourScheme system_theme) = 0;
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual void set_icon(const WindowIcon& icon) = 0;
  virtual void set_theme(ColourScheme theme) = 0;
  virtual void show(bool activate) = 0;
  virtual double scale_factor() const = 0;
  virtual Bounds client_bounds() const = 0;  // physical pixels
  virtual void destroy() = 0;
  // The platform's handle: GtkWindow* on Linux, HWND on Windows.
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
  // running. Returns the exit code given to quit().
  virtual int run(std::function<void()> on_ready) = 0;
  // Stops the loop after the message being dispatched.
  virtual void quit(int exit_code) = 0;
  // Runs `task` on the main thread once the current message has been dispatched.
  virtual void defer(std::function<void()> task) = 0;

  virtual Result<std::unique_ptr<NativeWindow>> create_window(const NativeWindowOptions& options,
                                                              NativeWindowListener& listener) = 0;
  virtual ColourScheme system_theme() = 0;
  // The monitor holding `position`, or the primary monitor.
  virtual MonitorArea monitor_at(std::optional<LogicalPoint> position) = 0;
  // What a standard decorated frame adds to the inner size, in physical pixels.
  virtual LogicalSize frame_size(double scale_factor) = 0;

  // The per-user folder under which the profile folder lives.
  virtual Result<std::filesystem::path> local_data_folder() = 0;
  // The user's interface language as a locale name ("en-US"); empty when unknown.
  virtual std::string user_language() = 0;
  // Blocks until the user dismisses it; failures to show it are ignored.
  virtual void show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) = 0;
};

}  // namespace quillmere
