#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <optional>
#include <vector>

#include "host/platform.h"

namespace quillmere {

class GtkNativeWindow;

// GTK 3 as the host's windowing system. gtk_init must have succeeded before it is made.
class GtkPlatform : public Platform {
 public:
  GtkPlatform();
  ~GtkPlatform() override;
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  int run(std::function<void()> on_ready) override;
  void quit(int exit_code) override;
  bool stopping() const override { return quit_requested_; }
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

 private:
  class TrackedWindow;
  static gboolean on_terminate(gpointer self);
  static void on_theme_setting_changed(GObject*, GParamSpec*, gpointer self);
  static void on_portal_signal(GDBusProxy*, const char* sender, const char* signal,
                               GVariant* parameters, gpointer self);
  static void on_portal_proxy(GObject*, GAsyncResult* result, gpointer self);
  static void on_portal_read(GObject* proxy, GAsyncResult* result, gpointer self);
  void notify_theme();

  int exit_code_ = 0;
  bool quit_requested_ = false;
  // The desktop's dark preference as GTK read it before this program set its own.
  bool desktop_prefers_dark_ = false;
  // The desktop portal's colour scheme, once it has answered or signalled a change.
  std::optional<ColourScheme> portal_scheme_;
  bool portal_signalled_ = false;  // a change came before the first read's answer
  GDBusProxy* portal_ = nullptr;
  GCancellable* portal_cancellable_ = nullptr;  // cancelled when the platform goes
  ColourScheme last_theme_ = ColourScheme::kLight;
  std::vector<GtkNativeWindow*> windows_;
};

}  // namespace quillmere
