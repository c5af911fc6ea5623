#pragma once

#include <webkit2/webkit2.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "host/crash_recovery.h"
#include "host/webview/webkitgtk/load_failure_pages.h"
#include "host/webview/webkitgtk/webkitgtk_downloads.h"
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

  // A scheme request that the host leaves unanswered (the page sees no answer). WebKit holds
  // each unfinished request with its body, so its web view keeps it only until the document
  // that sent it goes, and finishes the oldest once more than kMaxUnanswered wait; a request
  // whose web view is gone is finished at once. Main thread only.
  static void keep_unanswered(WebKitURISchemeRequest* request);
  static constexpr std::size_t kMaxUnanswered = 16;

 private:
  void finish_unanswered();
  static void finish_unanswered(WebKitURISchemeRequest* request);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_uri_changed(WebKitWebView*, GParamSpec*, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                        gpointer self);
  void connect_drag_handling();
  void drag_finished();
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                gpointer self);
  static void on_close(WebKitWebView*, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  void new_window_requested(WebKitNavigationAction* action);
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
  // The address of the document in the main frame: the posting page of every message, even
  // while a navigation is pending (the web view's own URI is then the pending one).
  std::string document_address_;
  bool navigating_ = false;                         // between a load's start and its commit
  std::deque<WebKitURISchemeRequest*> unanswered_;  // oldest first, each with a reference
  LoadFailurePages load_failure_pages_;
  // A page whose web process ended is loaded again at its address (the start address when
  // none had committed), until the rule says stop.
  std::string start_address_;
  CrashRecovery crash_recovery_;
  bool closing_ = false;
  WebkitGtkDownloads downloads_;  // its bar sits below the view, in the container

  // File drags are the host's: the page never sees them.
  enum class DragRequest { kNone, kEnter, kDrop };
  bool dragging_ = false;
  DragRequest pending_ = DragRequest::kNone;
  double pending_x_ = 0;
  double pending_y_ = 0;
  guint leave_source_ = 0;
};

}  // namespace quillmere
