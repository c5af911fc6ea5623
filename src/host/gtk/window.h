#pragma once

#include <gtk/gtk.h>

#include "host/platform.h"

namespace quillmere {

// A GTK top-level window. GTK works in logical pixels; notifications are scaled to physical
// pixels with the window's scale factor.
class GtkNativeWindow : public NativeWindow {
 public:
  GtkNativeWindow(const NativeWindowOptions& options, NativeWindowListener& listener);
  ~GtkNativeWindow() override;
  GtkNativeWindow(const GtkNativeWindow&) = delete;
  GtkNativeWindow& operator=(const GtkNativeWindow&) = delete;

  void set_icon(const WindowIcon& icon) override;
  void set_theme(ColourScheme theme) override;
  void show(bool activate) override;
  bool awaiting_first_paint() const override { return window_ != nullptr && awaiting_paint_; }
  double scale_factor() const override;
  Bounds client_bounds() const override;
  void destroy() override;
  void* native_handle() const override { return window_; }

  // The desktop's theme changed; the platform tells every window.
  void system_theme_changed(ColourScheme theme) { listener_.on_system_theme_changed(theme); }
  // Asks the window to close as its close box does: the host decides whether it goes.
  void request_close() { listener_.on_close_requested(); }

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer self);
  // GTK's is-active is the window's activation, which the host takes as its focus.
  static void on_active_changed(GObject*, GParamSpec*, gpointer self);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer self);
  static void on_scale_changed(GObject*, GParamSpec*, gpointer self);
  static gboolean on_draw(GtkWidget*, cairo_t*, gpointer self);
  static gboolean on_paint_limit(gpointer self);
  void stop_awaiting_paint();

  GtkWidget* window_ = nullptr;  // null once GTK has destroyed it
  NativeWindowListener& listener_;
  int last_width_ = -1;
  int last_height_ = -1;
  int last_x_ = 0;
  int last_y_ = 0;
  bool positioned_ = false;
  bool drawn_ = false;
  bool awaiting_paint_ = false;
  gulong draw_handler_ = 0;
  guint paint_limit_source_ = 0;
};

}  // namespace quillmere
