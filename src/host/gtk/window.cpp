/*
 * Wraps one GTK 3 top-level window and reports its signals to a listener. Sizes and positions come
 * in as logical units and are reported multiplied by GTK's integer scale factor. The constructor
 * applies the options and connects the signals; show() then starts a wait for the first frame,
 * which ends at the first draw, the time limit or the window's end, whichever comes first. Once
 * the GTK widget is gone window_ is null, and the methods that use it test for that.
 */
#include "host/gtk/window.h"

#include <cmath>
#include <string>

#include "host/gtk_toolkit/colour_scheme.h"

namespace quillmere {

namespace {

// How long the host may wait for a shown window's first frame; a window that the window
// manager does not map (another workspace, say) is never drawn.
constexpr guint kFirstPaintLimitMs = 250;

int logical(double value) { return static_cast<int>(std::lround(value)); }

// A negative size becomes 0 rather than wrapping to a huge unsigned number; 800 at scale 2 gives
// 1600.
std::uint32_t physical(int value, int scale) {
  return value < 0 ? 0u : static_cast<std::uint32_t>(value * scale);
}

// Paints the window in its background colour from the first frame, before any child draws.
void apply_background(GtkWidget* window, const Colour& colour) {
  // Each window gets a widget name of its own, the first being quillmere-window-1, so the CSS
  // selector below matches this window and no other.
  static int counter = 0;
  const std::string name = "quillmere-window-" + std::to_string(++counter);
  gtk_widget_set_name(window, name.c_str());
  const std::string css = "#" + name + " { background-color: rgb(" + std::to_string(colour.red) +
                          "," + std::to_string(colour.green) + "," + std::to_string(colour.blue) +
                          "); }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context holds its own reference, so the provider lives on after this release.
  g_object_unref(provider);
}

}  // namespace

GtkNativeWindow::GtkNativeWindow(const NativeWindowOptions& options, NativeWindowListener& listener)
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), listener_(listener) {
  const WindowDefinition& definition = options.definition;
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, definition.title.c_str());
  gtk_window_set_default_size(window, logical(options.inner_size.width),
                              logical(options.inner_size.height));
  // GTK reads just the fields whose bit is set in hints, so a limit that was not given may stay
  // zero here.
  GdkGeometry geometry{};
  int hints = 0;
  if (options.min_inner_size) {
    geometry.min_width = logical(options.min_inner_size->width);
    geometry.min_height = logical(options.min_inner_size->height);
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (options.max_inner_size) {
    // A maximum of 0 on one axis leaves that axis unlimited: 1200 by 0 becomes 1200 by G_MAXSHORT.
    geometry.max_width =
        options.max_inner_size->width > 0 ? logical(options.max_inner_size->width) : G_MAXSHORT;
    geometry.max_height =
        options.max_inner_size->height > 0 ? logical(options.max_inner_size->height) : G_MAXSHORT;
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints != 0) {
    gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
  }
  if (options.position) {
    gtk_window_move(window, logical(options.position->x), logical(options.position->y));
  }
  gtk_window_set_resizable(window, definition.resizable);
  gtk_window_set_deletable(window, definition.closable);
  gtk_window_set_decorated(window, definition.decorations);
  gtk_window_set_keep_above(window, definition.always_on_top);
  gtk_window_set_accept_focus(window, definition.focusable);
  gtk_window_set_skip_taskbar_hint(window, definition.skip_taskbar);
  if (options.background) apply_background(window_, *options.background);
  if (!definition.minimizable || !definition.maximizable) {
    // The window manager reads the allowed functions once the window exists.
    int removed = GDK_FUNC_ALL;  // with ALL set, the other bits name what is taken away
    if (!definition.minimizable) removed |= GDK_FUNC_MINIMIZE;
    if (!definition.maximizable) removed |= GDK_FUNC_MAXIMIZE;
    // The mask travels on the widget because a lambda used as a C callback cannot capture it. A
    // window that just may not be minimised stores ALL | MINIMIZE, meaning everything except
    // minimising.
    g_object_set_data(G_OBJECT(window_), "quillmere-functions", GINT_TO_POINTER(removed));
    g_signal_connect(window_, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                       const int functions = GPOINTER_TO_INT(
                           g_object_get_data(G_OBJECT(widget), "quillmere-functions"));
                       gdk_window_set_functions(gtk_widget_get_window(widget),
                                                static_cast<GdkWMFunction>(functions));
                     }),
                     nullptr);
  }

  // Connected after the settings above, so changes made while setting up do not reach the
  // listener.
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(on_active_changed), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(on_focus_in), this);
  g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(on_scale_changed), this);
  // Runs after the window's own drawing; the handler id is kept so that on_draw can disconnect
  // itself.
  draw_handler_ = g_signal_connect_after(window_, "draw", G_CALLBACK(on_draw), this);
}

GtkNativeWindow::~GtkNativeWindow() {
  // The timeout holds a raw pointer to this object, so it has to be removed before the object
  // goes.
  stop_awaiting_paint();
  if (window_ == nullptr) return;
  // The host is letting go of the window; it must not hear about its destruction.
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(std::exchange(window_, nullptr));
}

void GtkNativeWindow::set_icon(const WindowIcon& icon) {
  // The pixbuf reads width * height * 4 bytes, 4096 for a 32 by 32 icon, so a shorter buffer is
  // refused. Widening to size_t first keeps the product from wrapping at 32 bits.
  if (window_ == nullptr || icon.width == 0 || icon.height == 0 ||
      icon.rgba.size() < std::size_t{icon.width} * icon.height * 4) {
    return;
  }
  // g_bytes_new copies the pixels, so the caller's buffer may go after this call.
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  gtk_window_set_icon(GTK_WINDOW(window_), pixbuf);
  g_object_unref(pixbuf);
  g_bytes_unref(bytes);
}

void GtkNativeWindow::set_theme(ColourScheme theme) { apply_gtk_colour_scheme(theme); }

void GtkNativeWindow::show(bool activate) {
  if (window_ == nullptr) return;
  // A second call during the wait keeps the first timer, and once a frame was drawn no new wait
  // starts.
  if (!drawn_ && !awaiting_paint_) {
    awaiting_paint_ = true;
    paint_limit_source_ = g_timeout_add(kFirstPaintLimitMs, on_paint_limit, this);
  }
  if (activate) {
    gtk_window_present(GTK_WINDOW(window_));
  } else {
    // Has to be set before the window is shown, since it is consulted when the window is mapped.
    gtk_window_set_focus_on_map(GTK_WINDOW(window_), FALSE);
    gtk_widget_show(window_);
  }
}

double GtkNativeWindow::scale_factor() const {
  return window_ == nullptr ? 1.0 : gtk_widget_get_scale_factor(window_);
}

// Only the size is measured; the origin stays 0, 0.
Bounds GtkNativeWindow::client_bounds() const {
  if (window_ == nullptr) return {};
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  const int scale = gtk_widget_get_scale_factor(window_);
  return {0, 0, physical(width, scale), physical(height, scale)};
}

// Unlike the destructor, this leaves the handlers connected, so on_destroy runs and the listener
// is told.
void GtkNativeWindow::destroy() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

gboolean GtkNativeWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  // The host decides whether and when the window goes.
  static_cast<GtkNativeWindow*>(self)->listener_.on_close_requested();
  // TRUE stops GTK's default handling, which would destroy the window.
  return TRUE;
}

void GtkNativeWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  // Cleared before the listener is called, so a call back into this object finds no widget.
  window->window_ = nullptr;
  window->stop_awaiting_paint();
  window->listener_.on_destroyed();  // may release this object later; nothing follows
}

// This event arrives for moves and resizes alike, so each is compared with the last recorded
// values and reported only when changed. The first event just records them. A move to 10, 20 at
// scale 2 is reported as 20, 40.
gboolean GtkNativeWindow::on_configure(GtkWidget* widget, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  const int scale = gtk_widget_get_scale_factor(widget);
  if (!window->positioned_ || x != window->last_x_ || y != window->last_y_) {
    const bool first = !window->positioned_;
    window->positioned_ = true;
    window->last_x_ = x;
    window->last_y_ = y;
    if (!first) window->listener_.on_moved(x * scale, y * scale);
  }
  if (width != window->last_width_ || height != window->last_height_) {
    // A negative width marks that no size has been recorded yet.
    const bool first = window->last_width_ < 0;
    window->last_width_ = width;
    window->last_height_ = height;
    // Iconifying keeps a GTK window's size, so no report from here is a minimisation.
    if (!first) {
      window->listener_.on_resized(physical(width, scale), physical(height, scale), false);
    }
  }
  return FALSE;
}

void GtkNativeWindow::on_active_changed(GObject* object, GParamSpec*, gpointer self) {
  static_cast<GtkNativeWindow*>(self)->listener_.on_activation_changed(
      gtk_window_is_active(GTK_WINDOW(object)));
}

gboolean GtkNativeWindow::on_focus_in(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkNativeWindow*>(self)->listener_.on_focus_received();
  return FALSE;  // GTK goes on to focus the window's focus widget as usual
}

// Needed once: drawn_ stays true, so later show() calls do not wait.
gboolean GtkNativeWindow::on_draw(GtkWidget* widget, cairo_t*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  window->drawn_ = true;
  window->stop_awaiting_paint();
  g_signal_handler_disconnect(widget, std::exchange(window->draw_handler_, 0));
  return FALSE;
}

gboolean GtkNativeWindow::on_paint_limit(gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  // Returning G_SOURCE_REMOVE already removes this source; zeroing the id first keeps
  // stop_awaiting_paint() from removing it a second time.
  window->paint_limit_source_ = 0;
  window->stop_awaiting_paint();
  return G_SOURCE_REMOVE;
}

// Zeroing the id makes a repeated call harmless.
void GtkNativeWindow::stop_awaiting_paint() {
  awaiting_paint_ = false;
  if (paint_limit_source_ != 0) g_source_remove(std::exchange(paint_limit_source_, 0));
}

// The logical size may stay the same while the physical one changes: 800 by 600 going from scale 1
// to 2 is reported as 1600 by 1200. on_configure compares logical sizes and would not report that.
void GtkNativeWindow::on_scale_changed(GObject* object, GParamSpec*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(object));
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(object), &width, &height);
  window->listener_.on_scale_changed(scale, physical(width, scale), physical(height, scale));
}

}  // namespace quillmere
