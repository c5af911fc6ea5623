/*
 * Follows each download of one web view from WebKit's signals to a line in the bar. start() makes
 * an Active record and connects the signals to it; choose_destination() then reserves a file and
 * gives it to WebKit. The end arrives in on_finished(), where finish() checks and renames the
 * partial file unless fail() has already run, and forget() drops the record. A reason stored in
 * Active::failure outranks the one WebKit reports. The signals carry a raw pointer to the record,
 * so they must be disconnected before it is freed.
 */
#include "host/webview/webkitgtk/webkitgtk_downloads.h"

#include <libsoup/soup.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/download_completeness.h"
#include "base/download_file_name.h"
#include "host/gtk_toolkit/download_folder.h"

namespace quillmere {

namespace {

std::string file_uri(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri != nullptr ? uri : "";
  g_free(uri);
  return text;
}

GtkWindow* window_of(WebKitWebView* view) {
  if (view == nullptr) return nullptr;
  // A widget outside any window is its own top level, hence the type check.
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// Hands a file or folder to the desktop's default application (through the desktop portal
// where the program runs sandboxed). A desktop without one has nothing to open it with, and
// the click does nothing.
void show_uri(GtkWindow* window, const std::string& uri) {
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(window, uri.c_str(), GDK_CURRENT_TIME, &error)) {
    g_warning("Could not open %s: %s", uri.c_str(), error->message);
    g_error_free(error);
  }
}

// WebKit reports a body that the server cut short (the connection closed before the announced
// length) as finished; the partial file's size tells.
bool holds_whole_body(WebKitDownload* download, const std::string& path) {
  struct stat file;
  // A partial file that cannot be looked up counts as incomplete.
  if (stat(path.c_str(), &file) != 0) return false;
  WebKitURIResponse* response = webkit_download_get_response(download);
  if (response == nullptr) return true;
  std::optional<std::uint64_t> length;
  const char* encoding = nullptr;
  if (SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response)) {
    // Only a Content-Length announces a size; for a chunked body, or one that ends with the
    // connection, `length` stays empty.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
      length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    }
    // Content-Length counts the bytes as encoded, which need not equal the size of a decoded file,
    // so the encoding is passed along.
    encoding = soup_message_headers_get_one(headers, "Content-Encoding");
  }
  return download_is_complete(length, encoding != nullptr ? encoding : "",
                              static_cast<std::uint64_t>(file.st_size));
}

}  // namespace

// The reference to the context lets the destructor disconnect from it even when the view has gone
// first.
WebkitGtkDownloads::WebkitGtkDownloads(WebKitWebView* view, GtkWidget* container)
    : view_(view), context_(WEBKIT_WEB_CONTEXT(g_object_ref(webkit_web_view_get_context(view)))) {
  // GObject sets view_ to null when the view goes; the null checks in the other methods rely on
  // this.
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  gtk_box_pack_end(GTK_BOX(container), bar_.widget(), FALSE, FALSE, 0);
  g_signal_connect(context_, "download-started", G_CALLBACK(on_started), this);
}

WebkitGtkDownloads::~WebkitGtkDownloads() {
  g_signal_handlers_disconnect_by_data(context_, this);
  for (auto& [download, active] : std::exchange(active_, {})) {
    // Disconnected before the cancel, or WebKit's signals could lead to forget(), which gives up
    // the same reference that is released below.
    g_signal_handlers_disconnect_by_data(download, active.get());
    webkit_download_cancel(download);
    if (active->destination) active->destination->discard();
    g_object_unref(download);
  }
  g_object_unref(context_);
  if (view_ != nullptr) {
    // Without this, GObject would later write null into the memory of this destroyed object.
    g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  }
}

// The context is shared by the web views of one profile; each takes its own downloads.
void WebkitGtkDownloads::on_started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  auto* downloads = static_cast<WebkitGtkDownloads*>(self);
  // A download that no web view started has a null view, so a null view_ is ruled out first or the
  // two would match.
  if (downloads->view_ == nullptr || webkit_download_get_web_view(download) != downloads->view_) {
    return;
  }
  downloads->start(download);
}

void WebkitGtkDownloads::start(WebKitDownload* download) {
  auto active = std::make_unique<Active>();
  active->owner = this;
  active->download = WEBKIT_DOWNLOAD(g_object_ref(download));
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* address = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  active->address = address != nullptr ? address : "";
  // The handlers receive the record's address, which stays the same when the unique_ptr moves into
  // the map.
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), active.get());
  g_signal_connect(download, "received-data", G_CALLBACK(on_received_data), active.get());
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), active.get());
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), active.get());
  active_.emplace(download, std::move(active));
}

// WebKit's own suggestion falls back to names of its choosing; only the response's
// Content-Disposition name is taken from it, and the address is read here.
void WebkitGtkDownloads::choose_destination(Active& active) {
  WebKitURIResponse* response = webkit_download_get_response(active.download);
  const char* suggested =
      response != nullptr ? webkit_uri_response_get_suggested_filename(response) : nullptr;
  const std::string name =
      safe_download_name(suggested != nullptr ? suggested : "", active.address);
  auto destination = DownloadDestination::reserve(user_download_folder(), name);
  // A failed reservation gets a line too, under the wanted name, so that fail() has somewhere to
  // show the reason.
  active.line = bar_.add(destination ? destination->name() : name);
  if (!destination) {
    // Stored before the cancel, because the cancel is itself reported as a failure and would
    // otherwise hide this reason.
    active.failure = download_failure_from_errno(destination.error().system_code);
    webkit_download_cancel(active.download);
    return;
  }
  // The partial file is ours, made empty just now to hold both names.
  webkit_download_set_allow_overwrite(active.download, TRUE);
  webkit_download_set_destination(active.download, file_uri(destination->partial_path()).c_str());
  // From here on, fail() and the destructor can find the partial file and remove it.
  active.destination = std::move(*destination);
}

DownloadFailure WebkitGtkDownloads::failure_of(const Active& active, const GError* error) const {
  // A cancel made by choose_destination() arrives as CANCELLED_BY_USER; the stored reason tells
  // what really happened.
  if (active.failure) return *active.failure;
  if (error == nullptr || error->domain != WEBKIT_DOWNLOAD_ERROR) return DownloadFailure::kNotSaved;
  switch (error->code) {
    case WEBKIT_DOWNLOAD_ERROR_NETWORK:
      return DownloadFailure::kConnectionLost;
    case WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER:
      return DownloadFailure::kCancelled;
    default:
      break;
  }
  // WebKit says only that the destination failed; the folder tells why.
  if (active.destination) {
    const std::string& folder = active.destination->folder();
    // errno is ENOENT for a folder removed meanwhile, and EACCES for one without write permission.
    if (access(folder.c_str(), W_OK) != 0) return download_failure_from_errno(errno);
    struct statvfs space;
    if (statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) {
      return DownloadFailure::kNoSpace;
    }
  }
  return DownloadFailure::kNotSaved;
}

void WebkitGtkDownloads::fail(Active& active, const GError* error) {
  // Makes finish() return at once when "finished" follows.
  active.failed = true;
  if (active.destination) active.destination->discard();
  const DownloadFailure failure = failure_of(active, error);
  // The address is copied into the action, since forget() frees the record while the line can
  // still be clicked.
  bar_.show_failed(active.line, download_failure_text(failure),
                   [this, address = active.address] { try_again(address); });
}

void WebkitGtkDownloads::finish(Active& active) {
  if (active.failed || !active.destination) return;
  DownloadDestination& destination = *active.destination;
  // Checked before the rename, so that a body found to be cut short does not get the final name.
  if (!holds_whole_body(active.download, destination.partial_path())) {
    active.failure = DownloadFailure::kConnectionLost;
    fail(active, nullptr);
    return;
  }
  if (auto renamed = destination.complete(); !renamed) {
    // The download itself went well here, so WebKit has no error to give; the reason comes from
    // the rename's errno.
    active.failure = download_failure_from_errno(renamed.error().system_code);
    fail(active, nullptr);
    return;
  }
  // Read after complete(), which may have moved the file to another name than the one first shown.
  const std::string path = destination.final_path();
  bar_.show_saved(
      active.line, destination.name(), [this, path] { open(path); },
      [this, path] { show_in_folder(path); });
}

void WebkitGtkDownloads::forget(Active& active) {
  // Copied out because erase() destroys the record that `active` refers to, and the pointer is
  // still needed for the unref.
  WebKitDownload* download = active.download;
  g_signal_handlers_disconnect_by_data(download, &active);
  active_.erase(download);  // `active` goes here
  g_object_unref(download);
}

void WebkitGtkDownloads::try_again(const std::string& address) {
  if (view_ == nullptr || address.empty()) return;
  // The new attempt is a download of its own: it passes through on_started() and gets a new
  // record, file and line.
  WebKitDownload* download = webkit_web_view_download_uri(view_, address.c_str());
  if (download != nullptr) g_object_unref(download);  // the context's signal took it on
}

void WebkitGtkDownloads::open(const std::string& path) {
  show_uri(window_of(view_), file_uri(path));
}

// The file manager's ShowItems selects the file in its folder; without a file manager that
// offers it, the folder opens in the default application.
void WebkitGtkDownloads::show_in_folder(const std::string& path) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  gchar* folder = g_path_get_dirname(path.c_str());
  const std::string folder_uri = file_uri(folder);
  g_free(folder);
  if (bus == nullptr) {
    show_uri(window_of(view_), folder_uri);
    return;
  }
  // The second null ends the list. "^as" copies the strings into the message, so `uri` need not
  // outlive the call.
  const char* items[] = {nullptr, nullptr};
  const std::string uri = file_uri(path);
  items[0] = uri.c_str();
  // The reply may come after this object is gone, so the callback gets its own copy of the
  // folder's address instead of `this`, and opens the folder without a parent window.
  g_dbus_connection_call(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", items, ""), nullptr,
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* fallback = static_cast<gchar*>(data);
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
        if (reply != nullptr) {
          g_variant_unref(reply);
        } else {
          show_uri(nullptr, fallback);
        }
        g_free(fallback);
      },
      g_strdup(folder_uri.c_str()));
  // The call under way holds its own reference to the bus.
  g_object_unref(bus);
}

// Always decided here: WebKit's own suggestion is never used.
gboolean WebkitGtkDownloads::on_decide_destination(WebKitDownload*, gchar*, gpointer data) {
  auto* active = static_cast<Active*>(data);
  active->owner->choose_destination(*active);
  return TRUE;
}

void WebkitGtkDownloads::on_received_data(WebKitDownload* download, guint64, gpointer data) {
  auto* active = static_cast<Active*>(data);
  WebKitURIResponse* response = webkit_download_get_response(download);
  // WebKit gives 0 for an unknown length, which goes to the bar as no total rather than a total of
  // zero bytes.
  const guint64 length = response != nullptr ? webkit_uri_response_get_content_length(response) : 0;
  active->owner->bar_.show_progress(
      active->line, webkit_download_get_received_data_length(download),
      length > 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
}

void WebkitGtkDownloads::on_failed(WebKitDownload*, GError* error, gpointer data) {
  auto* active = static_cast<Active*>(data);
  active->owner->fail(*active, error);
}

// WebKit reports every end here, after "failed" for one that failed.
void WebkitGtkDownloads::on_finished(WebKitDownload*, gpointer data) {
  auto* active = static_cast<Active*>(data);
  WebkitGtkDownloads* owner = active->owner;
  // The order matters: finish() still uses the record that forget() frees.
  owner->finish(*active);
  owner->forget(*active);
}

}  // namespace quillmere
