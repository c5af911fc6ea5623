#pragma once

// A top-level Win32 window as the host's NativeWindow: created from the window's definition
// in its window class ("Window Class" unless the definition names one), sized in physical pixels
// for its monitor, painted in its background colour before any content, and reporting its
// notifications to the host.
//
// Threading: main thread only. Lifetime: the native window may go first (the user closes it
// and the host destroys it); the object then stays inert until the host releases it. Dropping
// the object destroys a native window that still exists, without notifying the listener.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/platform.h"
#include "host/win32/icon_handle.h"
#include "host/win32/theme_rules.h"
#include "host/win32/window_class.h"
#include "host/win32/window_metrics.h"
#include "host/win32/window_style.h"

namespace quillmere {

// What every window needs from the platform.
struct Win32WindowEnvironment {
  std::function<ColourScheme()> system_theme;  // asked again when the system's theme changes
};

class Win32Window : public NativeWindow {
 public:
  static Result<std::unique_ptr<Win32Window>> create(const NativeWindowOptions& options,
                                                     Win32WindowEnvironment environment,
                                                     NativeWindowListener& listener);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  void set_icon(const WindowIcon& icon) override;
  void set_theme(ColourScheme theme) override;
  void show(bool activate) override;
  // The web view's creation pumps messages, and the window paints meanwhile.
  bool awaiting_first_paint() const override { return false; }
  double scale_factor() const override;
  Bounds client_bounds() const override;
  void destroy() override;
  void* native_handle() const override { return window_; }

  HWND handle() const { return window_; }

 private:
  Win32Window(const NativeWindowOptions& options, Win32WindowEnvironment environment,
              NativeWindowListener& listener);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
  PhysicalSize frame_size(UINT dpi) const;
  void fill_background(HDC dc) const;
  void detach();

  HWND window_ = nullptr;
  NativeWindowListener& listener_;
  Win32WindowEnvironment environment_;
  WindowStyles styles_;
  ClientLimits limits_;
  std::optional<Colour> background_;
  DarkTitleBar dark_title_bar_ = DarkTitleBar::kUnsupported;
  bool fullscreen_ = false;
  IconHandle icon_;
};

}  // namespace quillmere
