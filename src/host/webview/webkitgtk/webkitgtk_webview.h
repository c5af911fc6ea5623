#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "host/webview/webview.h"

namespace quillmere {

// One WebKitWebView inside a container box in its window.
class WebkitGtkWebview : public Webview {
 public:
  WebkitGtkWebview(WebKitWebView* view, GtkWidget* container, WebKitUserContentManager* content,
                   const WebviewCreateOptions& options, WebviewListener& listener);
  ~WebkitGtkWebview() override;
  WebkitGtkWebview(const WebkitGtkWebview&) = delete;
  WebkitGtkWebview& operator=(const WebkitGtkWebview&) = delete;

  void evaluate_script(const std::string& script) override;
  void set_bounds(const Bounds& bounds) override;
  void notify_parent_moved() override {}  // WebKitGTK's pop-ups follow GTK's own layout
  void set_colour_scheme(ColourScheme scheme) override;
  void focus() override;
  void close() override;

  WebviewListener& listener() { return listener_; }
  // The object behind a WebKitWebView made by this backend, or null.
  static WebkitGtkWebview* of(WebKitWebView* view);

 private:
  void connect_drag_handling();
  void drag_finished();
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                gpointer self);
  static void on_close(WebKitWebView*, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean on_event(GtkWidget*, GdkEvent* event, gpointer self);
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time,
                                 gpointer self);
  static void on_drag_leave(GtkWidget*, GdkDragContext*, guint time, gpointer self);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time,
                               gpointer self);
  static void on_drag_data(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*,
                           guint info, guint time, gpointer self);
  static gboolean on_leave_timeout(gpointer self);

  WebKitWebView* view_;   // null once destroyed
  GtkWidget* container_;  // null once destroyed
  WebKitUserContentManager* content_;
  WebviewListener& listener_;
  bool pinch_zoom_;

  // File drags are the host's: the page never sees them.
  enum class DragRequest { kNone, kEnter, kDrop };
  bool dragging_ = false;
  DragRequest pending_ = DragRequest::kNone;
  double pending_x_ = 0;
  double pending_y_ = 0;
  guint leave_source_ = 0;
};

}  // namespace quillmere
