#pragma once

// Win32 as the host's windowing system: the process set-up (OLE on the main thread, DPI
// awareness), the event loop with its hidden message window, the program's windows, the
// system theme, the user's folders and language, and the missing-runtime task dialog.
//
// Threading: everything on the main thread that created it, except defer (any thread).

#include <memory>

#include "host/platform.h"
#include "host/win32/event_loop.h"
#include "host/win32/ole_apartment.h"
#include "host/win32/theme_rules.h"
#include "host/win32/window_theme.h"

namespace quillmere {

class Win32Platform : public Platform {
 public:
  // Enters OLE, makes the process DPI aware and creates the event loop, in that order.
  // `os_version` is the running Windows's, which the theme rules depend on.
  static Result<std::unique_ptr<Win32Platform>> create(OsVersion os_version,
                                                       ThemeRegistryLocation theme_location = {});
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  int run(std::function<void()> on_ready) override;
  void quit(int exit_code) override;
  bool stopping() const override;
  void defer(std::function<void()> task) override;
  bool pump_until(const std::function<bool()>& done) override;
  Result<std::unique_ptr<NativeWindow>> create_window(const NativeWindowOptions& options,
                                                      NativeWindowListener& listener) override;
  ColourScheme system_theme() override;
  MonitorArea monitor_at(std::optional<LogicalPoint> position) override;
  LogicalSize frame_size(double scale_factor) override;
  Result<FilePath> local_data_folder() override;
  std::string user_language() override;
  void show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) override;

  EventLoop& loop() { return *loop_; }

 private:
  Win32Platform(OleApartment apartment, std::unique_ptr<EventLoop> loop, OsVersion os_version,
                ThemeRegistryLocation theme_location);

  OleApartment apartment_;
  std::unique_ptr<EventLoop> loop_;
  ThemeRegistryLocation theme_location_;
  OsVersion os_version_;
};

}  // namespace quillmere
