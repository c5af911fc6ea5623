#include "host/gtk/platform.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

#include <glib-unix.h>

#include <csignal>

#include "base/ascii_case.h"
#include "base/process_environment.h"
#include "host/gtk/user_environment.h"
#include "host/gtk/window.h"

namespace quillmere {

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSettings = "org.freedesktop.portal.Settings";
constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
constexpr const char* kColourSchemeKey = "color-scheme";
constexpr int kPortalTimeoutMs = 500;

// The portal's color-scheme: 1 prefers dark, 2 prefers light, 0 has no preference.
std::optional<ColourScheme> scheme_of_portal_value(GVariant* value) {
  while (value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  if (value == nullptr) return std::nullopt;
  std::optional<ColourScheme> scheme;
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) {
    const guint32 preference = g_variant_get_uint32(value);
    if (preference == 1) scheme = ColourScheme::kDark;
    if (preference == 2) scheme = ColourScheme::kLight;
  }
  g_variant_unref(value);
  return scheme;
}

bool theme_name_is_dark(const char* name) {
  if (name == nullptr) return false;
  const std::string text = to_ascii_lower(name);
  return text.ends_with("-dark") || text.ends_with(":dark");
}

gboolean run_task(gpointer data) {
  auto* task = static_cast<std::function<void()>*>(data);
  (*task)();
  return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

// Keeps the platform's list of windows for theme notifications in step with the host.
class GtkPlatform::TrackedWindow : public GtkNativeWindow {
 public:
  TrackedWindow(GtkPlatform& platform, const NativeWindowOptions& options,
                NativeWindowListener& listener)
      : GtkNativeWindow(options, listener), platform_(platform) {
    platform_.windows_.push_back(this);
  }
  ~TrackedWindow() override { std::erase(platform_.windows_, this); }

 private:
  GtkPlatform& platform_;
};

GtkPlatform::GtkPlatform() {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings != nullptr) {
    gboolean dark = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
    desktop_prefers_dark_ = dark;
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(on_theme_setting_changed),
                     this);
  }
  // The portal is asked without waiting: connecting to the session bus and the round trip
  // would hold back the first window. Its answer arrives as a theme change, normally before
  // the first web view is made.
  portal_cancellable_ = g_cancellable_new();
  g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION,
                           static_cast<GDBusProxyFlags>(G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START |
                                                        G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES),
                           nullptr, kPortalName, kPortalPath, kPortalSettings, portal_cancellable_,
                           on_portal_proxy, this);
  last_theme_ = system_theme();
}

GtkPlatform::~GtkPlatform() {
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_signal_handlers_disconnect_by_data(settings, this);
  }
  // Cancelled calls still complete later, without touching this object.
  g_cancellable_cancel(portal_cancellable_);
  g_object_unref(portal_cancellable_);
  if (portal_ != nullptr) {
    g_signal_handlers_disconnect_by_data(portal_, this);
    g_object_unref(portal_);
  }
}

// SIGTERM (the session ending, `kill`) and SIGINT (Ctrl+C in a terminal) close every window as
// its close box does, so the program ends as it does when the user closes it, with 0.
int GtkPlatform::run(std::function<void()> on_ready) {
  defer(std::move(on_ready));
  const guint terminate = g_unix_signal_add(SIGTERM, on_terminate, this);
  const guint interrupt = g_unix_signal_add(SIGINT, on_terminate, this);
  if (!quit_requested_) gtk_main();
  g_source_remove(terminate);
  g_source_remove(interrupt);
  return exit_code_;
}

gboolean GtkPlatform::on_terminate(gpointer self) {
  auto* platform = static_cast<GtkPlatform*>(self);
  if (platform->windows_.empty()) platform->quit(0);
  const std::vector<GtkNativeWindow*> windows = platform->windows_;
  for (GtkNativeWindow* window : windows) {
    // A window closed by an earlier one's close is gone from the list.
    if (std::ranges::find(platform->windows_, window) != platform->windows_.end()) {
      window->request_close();
    }
  }
  return G_SOURCE_CONTINUE;
}

void GtkPlatform::quit(int exit_code) {
  if (quit_requested_) return;
  quit_requested_ = true;
  exit_code_ = exit_code;
  if (gtk_main_level() > 0) gtk_main_quit();
}

bool GtkPlatform::pump_until(const std::function<bool()>& done) {
  // gtk_main_quit() during the wait leaves the outer gtk_main() to end as asked.
  while (!quit_requested_ && !done()) gtk_main_iteration();
  return !quit_requested_;
}

// GLib's idle sources may be added from any thread; they run on the main context's thread.
void GtkPlatform::defer(std::function<void()> task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new std::function<void()>(std::move(task)),
                  delete_task);
}

Result<std::unique_ptr<NativeWindow>> GtkPlatform::create_window(const NativeWindowOptions& options,
                                                                 NativeWindowListener& listener) {
  return std::make_unique<TrackedWindow>(*this, options, listener);
}

void GtkPlatform::on_portal_proxy(GObject*, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(result, &error);
  if (proxy == nullptr) {
    // Cancelled means the platform is gone; no session bus leaves the GTK settings to decide.
    g_error_free(error);
    return;
  }
  auto* platform = static_cast<GtkPlatform*>(self);
  platform->portal_ = proxy;
  g_signal_connect(proxy, "g-signal", G_CALLBACK(on_portal_signal), platform);
  g_dbus_proxy_call(proxy, "Read", g_variant_new("(ss)", kAppearanceNamespace, kColourSchemeKey),
                    G_DBUS_CALL_FLAGS_NO_AUTO_START, kPortalTimeoutMs,
                    platform->portal_cancellable_, on_portal_read, platform);
}

void GtkPlatform::on_portal_read(GObject* proxy, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_proxy_call_finish(G_DBUS_PROXY(proxy), result, &error);
  if (reply == nullptr) {
    // Cancelled means the platform is gone; any other error leaves the GTK settings to decide.
    g_error_free(error);
    return;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  auto* platform = static_cast<GtkPlatform*>(self);
  // A change signalled while the read was on its way is newer than the read.
  if (platform->portal_signalled_) {
    if (value != nullptr) g_variant_unref(value);
    return;
  }
  platform->portal_scheme_ = scheme_of_portal_value(value);
  platform->notify_theme();
}

ColourScheme GtkPlatform::system_theme() {
  if (portal_scheme_) return *portal_scheme_;
  if (desktop_prefers_dark_) return ColourScheme::kDark;
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return ColourScheme::kLight;
  gchar* name = nullptr;
  g_object_get(settings, "gtk-theme-name", &name, nullptr);
  const bool dark = theme_name_is_dark(name);
  g_free(name);
  return dark ? ColourScheme::kDark : ColourScheme::kLight;
}

void GtkPlatform::notify_theme() {
  const ColourScheme theme = system_theme();
  if (theme == last_theme_) return;
  last_theme_ = theme;
  const std::vector<GtkNativeWindow*> windows = windows_;
  for (GtkNativeWindow* window : windows) window->system_theme_changed(theme);
}

void GtkPlatform::on_theme_setting_changed(GObject*, GParamSpec*, gpointer self) {
  static_cast<GtkPlatform*>(self)->notify_theme();
}

void GtkPlatform::on_portal_signal(GDBusProxy*, const char*, const char* signal,
                                   GVariant* parameters, gpointer self) {
  if (g_strcmp0(signal, "SettingChanged") != 0) return;
  const char* name_space = nullptr;
  const char* key = nullptr;
  GVariant* value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
  if (g_strcmp0(name_space, kAppearanceNamespace) == 0 && g_strcmp0(key, kColourSchemeKey) == 0) {
    auto* platform = static_cast<GtkPlatform*>(self);
    platform->portal_signalled_ = true;
    platform->portal_scheme_ = scheme_of_portal_value(value);
    platform->notify_theme();
  } else if (value != nullptr) {
    g_variant_unref(value);
  }
}

MonitorArea GtkPlatform::monitor_at(std::optional<LogicalPoint> position) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = nullptr;
  if (display != nullptr && position) {
    monitor = gdk_display_get_monitor_at_point(display, static_cast<int>(position->x),
                                               static_cast<int>(position->y));
  }
  if (display != nullptr && monitor == nullptr) monitor = gdk_display_get_primary_monitor(display);
  if (display != nullptr && monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return {};
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  return {area.x * scale, area.y * scale, static_cast<std::uint32_t>(area.width * scale),
          static_cast<std::uint32_t>(area.height * scale), static_cast<double>(scale)};
}

// The window manager draws the frame and tells its size only once the window is mapped.
LogicalSize GtkPlatform::frame_size(double) { return {}; }

Result<FilePath> GtkPlatform::local_data_folder() {
  return linux_data_home(get_environment_variable);
}

std::string GtkPlatform::user_language() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = get_environment_variable(variable);
    if (value && !value->empty()) return locale_name_from_posix(*value);
  }
  return {};
}

}  // namespace quillmere
