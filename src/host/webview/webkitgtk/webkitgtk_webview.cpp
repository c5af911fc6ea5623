#include "host/webview/webkitgtk/webkitgtk_webview.h"

#include <cstring>
#include <exception>
#include <utility>

#include "base/startup_trace.h"
#include "host/gtk_toolkit/colour_scheme.h"
#include "host/webview/webkitgtk/heap_release.h"
#include "host/webview/webkitgtk/web_process_failure.h"

namespace quillmere {

namespace {

constexpr const char* kSelfKey = "quillmere-webview";
constexpr const char* kUriListTarget = "text/uri-list";

// GTK announces a drag's leave just before its drop; a leave that no drop follows at once is
// a real one.
constexpr guint kLeaveDelayMs = 50;

bool is_file_drag(GtkWidget* widget, GdkDragContext* context) {
  if (gtk_drag_get_source_widget(context) != nullptr) return false;  // a drag inside the page
  const GdkAtom uri_list = gdk_atom_intern_static_string(kUriListTarget);
  for (GList* target = gdk_drag_context_list_targets(context); target != nullptr;
       target = target->next) {
    if (GDK_POINTER_TO_ATOM(target->data) == uri_list) return true;
  }
  (void)widget;
  return false;
}

std::vector<std::string> file_paths(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  if (uris == nullptr) return paths;
  for (gchar** uri = uris; *uri != nullptr; ++uri) {
    if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  g_strfreev(uris);
  return paths;
}

}  // namespace

WebkitGtkWebview::WebkitGtkWebview(WebKitWebView* view, GtkWidget* container,
                                   WebKitUserContentManager* content,
                                   const WebviewCreateOptions& options, WebviewListener& listener)
    : view_(view),
      container_(container),
      content_(content),
      listener_(listener),
      pinch_zoom_(options.settings.pinch_zoom),
      load_failure_pages_(view, options.background, options.start_address),
      start_address_(options.start_address),
      downloads_(view, container) {
  g_object_set_data(G_OBJECT(view_), kSelfKey, this);
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  g_object_add_weak_pointer(G_OBJECT(container_), reinterpret_cast<gpointer*>(&container_));
  g_signal_connect(content_, "script-message-received::ipc", G_CALLBACK(on_script_message), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_close), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(on_uri_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view_, "event", G_CALLBACK(on_event), this);
  if (options.drag_drop) connect_drag_handling();
}

WebkitGtkWebview::~WebkitGtkWebview() {
  finish_unanswered();
  if (leave_source_ != 0) g_source_remove(leave_source_);
  g_signal_handlers_disconnect_by_data(content_, this);
  g_object_unref(content_);
  if (view_ != nullptr) {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_set_data(G_OBJECT(view_), kSelfKey, nullptr);
    g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  }
  if (container_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(container_), reinterpret_cast<gpointer*>(&container_));
  }
}

WebkitGtkWebview* WebkitGtkWebview::of(WebKitWebView* view) {
  if (view == nullptr) return nullptr;
  return static_cast<WebkitGtkWebview*>(g_object_get_data(G_OBJECT(view), kSelfKey));
}

void WebkitGtkWebview::keep_unanswered(WebKitURISchemeRequest* request) {
  WebkitGtkWebview* webview = of(webkit_uri_scheme_request_get_web_view(request));
  if (webview == nullptr) {
    finish_unanswered(request);
    return;
  }
  webview->unanswered_.push_back(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
  if (webview->unanswered_.size() > kMaxUnanswered) {
    WebKitURISchemeRequest* oldest = webview->unanswered_.front();
    webview->unanswered_.pop_front();
    finish_unanswered(oldest);
    g_object_unref(oldest);
  }
}

void WebkitGtkWebview::finish_unanswered() {
  for (WebKitURISchemeRequest* request : std::exchange(unanswered_, {})) {
    finish_unanswered(request);
    g_object_unref(request);
  }
}

// Finishing is the only way to make WebKit let go of the request and its body; a document
// that is gone sees nothing of it.
void WebkitGtkWebview::finish_unanswered(WebKitURISchemeRequest* request) {
  GError* error =
      g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "the request was not answered");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void WebkitGtkWebview::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (event == WEBKIT_LOAD_STARTED) webview->navigating_ = true;
  if (event == WEBKIT_LOAD_FINISHED) {
    webview->navigating_ = false;  // also a failed load
    trace_startup_step("page load finished");
  }
  if (event != WEBKIT_LOAD_COMMITTED) return;
  webview->navigating_ = false;
  trace_startup_step("page load committed");
  const char* address = webkit_web_view_get_uri(view);
  webview->document_address_ = address != nullptr ? address : "";
  webview->finish_unanswered();
}

// The address also changes inside one document (history.pushState, fragments); while a
// navigation is pending it is the pending one and the document's stays.
void WebkitGtkWebview::on_uri_changed(WebKitWebView* view, GParamSpec*, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (webview->navigating_) return;
  const char* address = webkit_web_view_get_uri(view);
  webview->document_address_ = address != nullptr ? address : "";
}

// The dead document goes as if by navigation: what the host kept for it is let go, and the
// address is loaded again, or the shell's "stopped" page shown in its place.
void WebkitGtkWebview::on_web_process_terminated(WebKitWebView*,
                                                 WebKitWebProcessTerminationReason reason,
                                                 gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  const std::optional<EngineFailure> failure = sort_web_process_end(reason, webview->closing_);
  if (!failure || webview->view_ == nullptr) return;
  webview->finish_unanswered();
  webview->navigating_ = false;
  const std::string address =
      webview->document_address_.empty() ? webview->start_address_ : webview->document_address_;
  switch (webview->crash_recovery_.failed(*failure, CrashRecovery::Clock::now())) {
    case Recovery::kReload:
    case Recovery::kMakeWebviewAgain:  // a web view outlives its web processes here
      trace_startup_step("page loaded again after its web process ended");
      webkit_web_view_load_uri(webview->view_, address.c_str());
      break;
    case Recovery::kShowStoppedPage:
      webview->load_failure_pages_.show_stopped(address, web_process_end_text(reason));
      break;
    case Recovery::kNothing:
      break;
  }
}

void WebkitGtkWebview::evaluate_script(const std::string& script) {
  if (view_ == nullptr) return;
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The container fills the window through GTK's own layout, which follows every resize.
void WebkitGtkWebview::set_bounds(const Bounds&) {}

// WebKitGTK takes prefers-color-scheme from GTK's dark-variant setting, which is the
// window's theme as well.
void WebkitGtkWebview::set_colour_scheme(ColourScheme scheme) { apply_gtk_colour_scheme(scheme); }

void WebkitGtkWebview::focus() {
  if (view_ != nullptr) gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void WebkitGtkWebview::close() {
  closing_ = true;
  if (container_ != nullptr) gtk_widget_destroy(container_);
}

void WebkitGtkWebview::on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                         gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (webview->view_ == nullptr) return;
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  gchar* text = jsc_value_to_string(value);
  // WebKitGTK does not say which frame posted; the address is the main frame's committed
  // document, never a pending one. Child frames hold no invoke key (their invoke script is
  // keyless), so a text one posts straight to the handler is a wrong-key call, and the message
  // port refuses to post from them besides.
  try {
    webview->listener_.on_web_message(text != nullptr ? text : "", webview->document_address_);
  } catch (const std::exception&) {
    // A C callback: nothing may be thrown through WebKit's frames. The call is dropped.
  }
  const std::size_t size = text != nullptr ? std::strlen(text) : 0;
  g_free(text);
  release_heap_after(size);
}

void WebkitGtkWebview::on_close(WebKitWebView*, gpointer self) {
  static_cast<WebkitGtkWebview*>(self)->listener_.on_close_requested();
}

void WebkitGtkWebview::new_window_requested(WebKitNavigationAction* action) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* address = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  listener_.on_new_window_requested(address != nullptr ? address : "");
}

GtkWidget* WebkitGtkWebview::on_create(WebKitWebView*, WebKitNavigationAction* action,
                                       gpointer self) {
  static_cast<WebkitGtkWebview*>(self)->new_window_requested(action);
  return nullptr;  // nothing opens
}

// A link followed with the middle button, or with Ctrl or Shift held, asks for a new window
// in a browser; WebKitGTK would load it in this view instead. It is a new-window request,
// and nothing opens.
gboolean WebkitGtkWebview::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                            WebKitPolicyDecisionType type, gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
    return FALSE;
  }
  constexpr guint kMiddleButton = 2;
  const bool new_window =
      webkit_navigation_action_get_mouse_button(action) == kMiddleButton ||
      (webkit_navigation_action_get_modifiers(action) & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0;
  if (!new_window) return FALSE;
  webkit_policy_decision_ignore(decision);
  static_cast<WebkitGtkWebview*>(self)->new_window_requested(action);
  return TRUE;
}

// Without pinch zoom, touchpad pinches never reach WebKit's page scaling. WebKitGTK zooms
// neither on Ctrl with the wheel nor on Ctrl with plus or minus (checked under Xvfb), so
// those reach the page unchanged, as they do in a runtime whose zoom control is off.
gboolean WebkitGtkWebview::on_event(GtkWidget*, GdkEvent* event, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  switch (event->type) {
    case GDK_TOUCHPAD_PINCH:
      return webview->pinch_zoom_ ? FALSE : TRUE;
    default:
      return FALSE;
  }
}

void WebkitGtkWebview::connect_drag_handling() {
  g_signal_connect(view_, "drag-motion", G_CALLBACK(on_drag_motion), this);
  g_signal_connect(view_, "drag-leave", G_CALLBACK(on_drag_leave), this);
  g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drag_drop), this);
  g_signal_connect(view_, "drag-data-received", G_CALLBACK(on_drag_data), this);
}

void WebkitGtkWebview::drag_finished() {
  dragging_ = false;
  pending_ = DragRequest::kNone;
  if (leave_source_ != 0) g_source_remove(std::exchange(leave_source_, 0));
}

gboolean WebkitGtkWebview::on_drag_motion(GtkWidget* widget, GdkDragContext* context, gint x,
                                          gint y, guint time, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (!is_file_drag(widget, context)) return FALSE;
  if (webview->leave_source_ != 0) g_source_remove(std::exchange(webview->leave_source_, 0));
  const int scale = gtk_widget_get_scale_factor(widget);
  if (!webview->dragging_) {
    webview->dragging_ = true;
    webview->pending_ = DragRequest::kEnter;
    webview->pending_x_ = x * scale;
    webview->pending_y_ = y * scale;
    gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(kUriListTarget), time);
  } else if (webview->pending_ == DragRequest::kNone) {
    webview->listener_.on_drag({DragEvent::Kind::kOver, {}, double(x * scale), double(y * scale)});
  }
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  return TRUE;
}

gboolean WebkitGtkWebview::on_leave_timeout(gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  webview->leave_source_ = 0;
  webview->drag_finished();
  webview->listener_.on_drag({DragEvent::Kind::kLeave, {}, 0, 0});
  return G_SOURCE_REMOVE;
}

void WebkitGtkWebview::on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (!webview->dragging_) return;
  g_signal_stop_emission_by_name(widget, "drag-leave");
  if (webview->leave_source_ == 0) {
    webview->leave_source_ = g_timeout_add(kLeaveDelayMs, on_leave_timeout, webview);
  }
}

gboolean WebkitGtkWebview::on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                        guint time, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (!webview->dragging_ && !is_file_drag(widget, context)) return FALSE;
  if (webview->leave_source_ != 0) g_source_remove(std::exchange(webview->leave_source_, 0));
  const int scale = gtk_widget_get_scale_factor(widget);
  webview->dragging_ = true;
  webview->pending_ = DragRequest::kDrop;
  webview->pending_x_ = x * scale;
  webview->pending_y_ = y * scale;
  gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(kUriListTarget), time);
  return TRUE;
}

void WebkitGtkWebview::on_drag_data(GtkWidget* widget, GdkDragContext* context, gint, gint,
                                    GtkSelectionData* data, guint, guint time, gpointer self) {
  auto* webview = static_cast<WebkitGtkWebview*>(self);
  if (webview->pending_ == DragRequest::kNone) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  const DragRequest request = std::exchange(webview->pending_, DragRequest::kNone);
  DragEvent event{request == DragRequest::kDrop ? DragEvent::Kind::kDrop : DragEvent::Kind::kEnter,
                  file_paths(data), webview->pending_x_, webview->pending_y_};
  if (request == DragRequest::kDrop) {
    gtk_drag_finish(context, TRUE, FALSE, time);
    webview->drag_finished();
  }
  webview->listener_.on_drag(event);
}

}  // namespace quillmere
