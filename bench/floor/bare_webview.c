/* The floor for a web view: a bare WebKitGTK 4.1 view in a bare window of the shell's size and
 * colour, with one custom scheme (ipc) that answers every request with a small JSON error and
 * CORS headers, as the shell answers a refused call. Usage: bare_webview <url> */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

/* window_watch finds a window by exact title, so this text must match its first argument and
   differ from the title of bare_window. */
static const char kTitle[] = "bare webview";
static const char kCss[] = "window { background-color: rgb(16,20,36); }";
/* The inner quotes belong to the body, which makes it a valid JSON string. */
static const char kRefusal[] = "\"Command plugin:app|version not allowed by ACL\"";

/* Answers without looking at the address or method, and finishes the request before returning. */
static void on_ipc_request(WebKitURISchemeRequest* request, gpointer unused) {
  (void)unused;
  /* Read the body as the shell does, so both pay for it. */
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  /* A request without a body gives NULL here. */
  if (body != NULL) {
    char buffer[16384];
    /* The bytes are discarded. A read returns 0 at the end and -1 on failure, and either ends the
       loop. */
    while (g_input_stream_read(body, buffer, sizeof buffer, NULL, NULL) > 0) {
    }
    g_object_unref(body);
  }
  /* The bytes are wrapped, not copied, which works because kRefusal is static. Subtracting 1 drops
     the terminating NUL: 48 bytes in the array, 47 in the body. */
  GBytes* bytes = g_bytes_new_static(kRefusal, sizeof kRefusal - 1);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* answer =
      webkit_uri_scheme_response_new(stream, (gint64)(sizeof kRefusal - 1));
  /* The status is 200 even for a refusal; the Shell-Response header below carries the error. */
  webkit_uri_scheme_response_set_status(answer, 200, NULL);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", "application/json");
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  soup_message_headers_append(headers, "Access-Control-Allow-Headers", "*");
  /* Without this, a page from another origin could not read the Shell-Response header from its
     script. */
  soup_message_headers_append(headers, "Access-Control-Expose-Headers", "Shell-Response");
  soup_message_headers_append(headers, "Shell-Response", "error");
  webkit_uri_scheme_response_set_content_type(answer, "application/json");
  /* The response takes ownership of the headers, so they are not freed below. */
  webkit_uri_scheme_response_set_http_headers(answer, headers);
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

int main(int argc, char** argv) {
  /* GTK removes the options it recognises from argv, so the argument count is checked only
     afterwards. */
  gtk_init(&argc, &argv);
  if (argc != 2) {
    g_printerr("usage: %s <url>\n", argv[0]);
    return 2;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), 1100, 750);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kCss, -1, NULL);
  /* The style context holds its own reference to the provider, so the local one can be dropped
     next. */
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);

  WebKitWebContext* context = webkit_web_context_get_default();
  /* Registered before the page loads, so its first ipc request already has a handler. */
  webkit_web_context_register_uri_scheme(context, "ipc", on_ipc_request, NULL, NULL);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  /* Marking the scheme secure keeps an https page's ipc requests from being blocked as mixed
     content; the next call lets them cross origins under CORS rules. */
  webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");

  GtkWidget* view = webkit_web_view_new_with_context(context);
  /* GdkRGBA channels run from 0 to 1, so 16 becomes about 0.063. The colour repeats kCss because
     the view covers the window. */
  const GdkRGBA colour = {16 / 255.0, 20 / 255.0, 36 / 255.0, 1.0};
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view), &colour);
  gtk_container_add(GTK_CONTAINER(window), view);
  /* Closing the window ends gtk_main, which would otherwise keep the process running. */
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  /* This only starts the load; it proceeds once gtk_main runs. */
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
