/*
 * Builds web views on web contexts shared by profile, and answers the requests their pages make to
 * the registered schemes. create gets a context from context_for, prepares scripts and settings,
 * and wraps the widget in a WebkitGtkWebview before the first load. on_scheme_request later finds
 * that web view from the request, reads the request into an HttpRequest and hands it to the
 * listener with a WebkitSchemeResponder. The responder holds a reference to the WebKit request and
 * passes it, answered or not, to the main thread, where WebKit's objects must be used.
 */
#include "host/webview/webkitgtk/webkitgtk_runtime.h"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "base/startup_trace.h"
#include "bridge/ipc_scheme.h"
#include "host/platform.h"
#include "host/webview/webkitgtk/heap_release.h"
#include "host/webview/webkitgtk/webkitgtk_webview.h"

namespace quillmere {

namespace {

constexpr std::string_view kErrorPrefix = "WebKitGTK error: ";
constexpr std::string_view kNoContainer = "the window has no GTK widget";
// Must equal the detail in the "script-message-received::ipc" signal that WebkitGtkWebview
// connects to; changing one alone loses the page's messages.
constexpr const char* kMessageHandler = "ipc";
constexpr const char* kCookieFile = "cookies.sqlite";

void finish_with_response(WebKitURISchemeRequest* request, const HttpResponse& response) {
  // g_bytes_new copies the body, so the response need not outlive this call even if WebKit reads
  // the stream later.
  GBytes* body = g_bytes_new(response.body.data(), response.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* answer =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  // The page reads the type from the headers; WebKit's own field is set to match.
  if (auto type = find_header(response.headers, "Content-Type")) {
    webkit_uri_scheme_response_set_content_type(answer, std::string(*type).c_str());
  }
  // Ownership of headers passes to the answer here, which is why they are not released below.
  webkit_uri_scheme_response_set_http_headers(answer, headers);
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
  g_bytes_unref(body);
}

// Answers one scheme request on the main thread, whichever thread responds.
class WebkitSchemeResponder : public WebviewResponder {
 public:
  explicit WebkitSchemeResponder(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
  ~WebkitSchemeResponder() override {
    // An unanswered request stays pending in the page; its web view holds it (and WebKit
    // its body) only until the document goes or too many wait.
    if (request_ != nullptr) g_main_context_invoke(nullptr, keep_unanswered, request_);
  }

  void respond(HttpResponse response) override {
    // Taking the pointer out makes a later respond do nothing and tells the destructor that the
    // request is dealt with. The reference moves into Work, and finish releases it.
    WebKitURISchemeRequest* request = std::exchange(request_, nullptr);
    if (request == nullptr) return;
    auto* work = new Work{request, std::move(response)};
    g_main_context_invoke(nullptr, finish, work);
  }

 private:
  struct Work {
    WebKitURISchemeRequest* request;
    HttpResponse response;
  };

  static gboolean keep_unanswered(gpointer data) {
    auto* request = static_cast<WebKitURISchemeRequest*>(data);
    WebkitGtkWebview::keep_unanswered(request);
    g_object_unref(request);
    return G_SOURCE_REMOVE;
  }

  static gboolean finish(gpointer data) {
    auto* work = static_cast<Work*>(data);
    finish_with_response(work->request, work->response);
    g_object_unref(work->request);
    delete work;
    return G_SOURCE_REMOVE;
  }

  WebKitURISchemeRequest* request_;
};

// Reads at most kMaxRequestBody + 1 bytes of the body: a larger body arrives cut, and the
// handler refuses it without anything more being read. Chunks go through a buffer on the
// stack: a call's body is a few bytes, and growing it by a zeroed 64 KiB first cost about 2 µs
// a call, as much as all the rest of the host's work on it.
Bytes read_body(GInputStream* stream) {
  Bytes body;
  std::array<std::uint8_t, 16 * 1024> chunk;
  while (body.size() <= kMaxRequestBody) {
    // The one byte past the limit is what marks a body as too large: with exactly kMaxRequestBody
    // bytes read, the loop asks for 1 more and stops if it arrives. A 20 KiB body within the limit
    // takes a read of up to 16 KiB, then the rest.
    const std::size_t wanted = std::min(chunk.size(), kMaxRequestBody + 1 - body.size());
    const gssize read = g_input_stream_read(stream, chunk.data(), wanted, nullptr, nullptr);
    if (read <= 0) break;
    body.insert(body.end(), chunk.data(), chunk.data() + read);
  }
  return body;
}

HttpRequest read_request(WebKitURISchemeRequest* request) {
  HttpRequest http;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  http.method = method != nullptr ? method : "GET";
  http.url = webkit_uri_scheme_request_get_uri(request);
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    // Called once for each header, so a repeated name gives several entries in the list. The
    // lambda captures nothing, as a C callback must, and gets the list through the user data.
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer list) {
          static_cast<HeaderList*>(list)->emplace_back(name, value);
        },
        &http.headers);
  }
  if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request)) {
    http.body = read_body(body);
    g_object_unref(body);
  }
  return http;
}

// GDK takes channels from 0.0 to 1.0: 255 becomes 1.0 and 51 becomes 0.2.
GdkRGBA gdk_colour(const Colour& colour) {
  return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0};
}

}  // namespace

WebkitGtkRuntime::~WebkitGtkRuntime() {
  for (auto& [key, context] : contexts_) g_object_unref(context);
}

WebKitWebContext* WebkitGtkRuntime::context_for(const WebviewCreateOptions& options) {
  // Web views with an equal key share the context as first set up: the schemes and proxy of later
  // options are not applied to it. The same folder with and without private mode gives two
  // contexts.
  const ContextKey key{options.profile_folder, options.private_mode};
  if (auto found = contexts_.find(key); found != contexts_.end()) return found->second;

  WebKitWebsiteDataManager* data = nullptr;
  if (options.private_mode) {
    // An ephemeral manager writes nothing to disk, so the profile folder of a private web view
    // only tells its context apart in contexts_.
    data = webkit_website_data_manager_new_ephemeral();
  } else if (options.profile_folder) {
    const char* folder = options.profile_folder->utf8().c_str();
    data = webkit_website_data_manager_new("base-data-directory", folder, "base-cache-directory",
                                           folder, nullptr);
    // WebKitGTK keeps cookies in memory unless given a file; signed-in pages stay signed in
    // across restarts only with one in the profile folder.
    const std::string cookies = (*options.profile_folder / kCookieFile).utf8();
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(data), cookies.c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  } else {
    data = webkit_website_data_manager_new(nullptr);
  }
  // The browser arguments' text is Chromium's; WebKitGTK takes the values it has an
  // equivalent for.
  if (const auto& proxy_server = options.browser_arguments.proxy) {
    WebKitNetworkProxySettings* proxy =
        webkit_network_proxy_settings_new(proxy_server->address().c_str(), nullptr);
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                           proxy);
    webkit_network_proxy_settings_free(proxy);
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Done before the context is handed out, so the start address itself may use one of the schemes.
  for (const std::string& scheme : options.schemes) {
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_scheme_request, this,
                                           nullptr);
    // Secure and CORS-enabled, so that the remote page may fetch from them.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  }
  // The map keeps the reference from the context's creation until the runtime's destructor;
  // callers borrow the pointer.
  contexts_.emplace(key, context);
  return context;
}

// A C callback: nothing may be thrown through WebKit's frames, so every failure becomes an
// answer.
void WebkitGtkRuntime::on_scheme_request(WebKitURISchemeRequest* request, void*) {
  WebkitGtkWebview* webview = WebkitGtkWebview::of(webkit_uri_scheme_request_get_web_view(request));
  if (webview == nullptr) {
    // A web view that is going: its page still gets an answer.
    finish_with_response(request, webview_not_found_response());
    return;
  }
  // Declared outside the try so that the catch can tell whether the responder exists. If the
  // listener had already answered before it threw, the second respond does nothing.
  std::shared_ptr<WebkitSchemeResponder> responder;
  std::size_t size = 0;
  try {
    responder = std::make_shared<WebkitSchemeResponder>(request);
    HttpRequest http = read_request(request);
    // Measured before http is moved away; it stays 0 if reading the request throws.
    size = input_size(http);
    webview->listener().on_scheme_request(std::move(http), responder);
  } catch (const std::exception& failure) {
    if (responder != nullptr) {
      responder->respond(ipc_text_response(500, failure.what()));
    } else {
      finish_with_response(request, ipc_text_response(500, failure.what()));
    }
  }
  release_heap_after(size);
}

Result<std::unique_ptr<Webview>> WebkitGtkRuntime::create(NativeWindow& window,
                                                          const WebviewCreateOptions& options,
                                                          WebviewListener& listener, Platform&) {
  auto* gtk_window = static_cast<GtkWidget*>(window.native_handle());
  if (gtk_window == nullptr || !GTK_IS_CONTAINER(gtk_window)) {
    return fail(std::string(kErrorPrefix) + std::string(kNoContainer));
  }
  WebKitWebContext* context = context_for(options);
  trace_startup_step("web context ready");
  if (!options.language.empty()) {
    const char* languages[] = {options.language.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(context, languages);
  }

  // This reference is handed to WebkitGtkWebview, whose destructor releases it; the view takes its
  // own.
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Added before the load below, so that the scripts are there for the first document too. The
  // null lists put no limit on the addresses they run in.
  for (const PageScript& script : options.scripts) {
    WebKitUserScript* user_script =
        webkit_user_script_new(script.source.c_str(),
                               script.main_frame_only ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME
                                                      : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);
  }
  webkit_user_content_manager_register_script_message_handler(content, kMessageHandler);

  const WebviewSettings& wanted = options.settings;
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, wanted.developer_tools);
  webkit_settings_set_enable_javascript(settings, wanted.scripts);
  if (wanted.user_agent) webkit_settings_set_user_agent(settings, wanted.user_agent->c_str());
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, wanted.swipe_navigation);
  webkit_settings_set_media_playback_requires_user_gesture(
      settings, !options.browser_arguments.autoplay_without_gesture);

  // The context and the content manager can be given only at construction, hence g_object_new with
  // properties and no setters afterwards.
  GtkWidget* widget =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                              "user-content-manager", content, nullptr));
  g_object_unref(settings);
  trace_startup_step("web view widget made");
  auto* view = WEBKIT_WEB_VIEW(widget);
  if (options.background) {
    const GdkRGBA colour = gdk_colour(*options.background);
    webkit_web_view_set_background_color(view, &colour);
  }

  GtkWidget* container = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // The view takes the height left over; the downloads bar is packed at the other end. Widget and
  // container start with floating references, which their parents take, so neither is released
  // here.
  gtk_box_pack_start(GTK_BOX(container), widget, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(gtk_window), container);

  // Must come before the load: the constructor attaches the object to the view, and until then
  // on_scheme_request finds no web view and answers "not found". It also connects the load and
  // message handlers.
  auto webview = std::make_unique<WebkitGtkWebview>(view, container, content, options, listener);
  webview->set_colour_scheme(options.colour_scheme);
  webkit_web_view_load_uri(view, options.start_address.c_str());
  trace_startup_step("start address requested");
  if (options.visible) gtk_widget_show_all(container);
  if (options.focus) gtk_widget_grab_focus(widget);
  return std::unique_ptr<Webview>(std::move(webview));
}

}  // namespace quillmere
