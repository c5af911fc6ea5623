#pragma once

#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/download_status_text.h"
#include "host/gtk_toolkit/download_bar.h"
#include "host/webview/webkitgtk/download_destination.h"

namespace quillmere {

// Saves the downloads that one web view's pages start into the user's download folder and
// shows each in a bar below the web view. The page chooses neither the folder nor any text in
// the bar: its file name is made safe and unique (see safe_download_name), written under a
// partial name until complete, and renamed only then; a download that fails or is cancelled
// leaves nothing behind.
//
// Main thread only. Lives no longer than the web view's C++ object and is destroyed before the
// web context goes (the runtime keeps the context). The bar is packed at the bottom of
// `container`, below the view. Downloads still running when this object goes are cancelled and
// their partial files removed.
class WebkitGtkDownloads {
 public:
  WebkitGtkDownloads(WebKitWebView* view, GtkWidget* container);
  ~WebkitGtkDownloads();
  WebkitGtkDownloads(const WebkitGtkDownloads&) = delete;
  WebkitGtkDownloads& operator=(const WebkitGtkDownloads&) = delete;

 private:
  struct Active {
    WebkitGtkDownloads* owner;
    WebKitDownload* download;  // a reference of ours
    std::string address;
    DownloadBar::LineId line = 0;
    std::optional<DownloadDestination> destination;
    std::optional<DownloadFailure> failure;  // known before WebKit reports it
    bool failed = false;
  };

  void start(WebKitDownload* download);
  void choose_destination(Active& active);
  void fail(Active& active, const GError* error);
  void finish(Active& active);
  void forget(Active& active);
  DownloadFailure failure_of(const Active& active, const GError* error) const;
  void try_again(const std::string& address);
  void open(const std::string& path);
  void show_in_folder(const std::string& path);

  static void on_started(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean on_decide_destination(WebKitDownload*, gchar* suggested, gpointer active);
  static void on_received_data(WebKitDownload*, guint64, gpointer active);
  static void on_failed(WebKitDownload*, GError* error, gpointer active);
  static void on_finished(WebKitDownload*, gpointer active);

  WebKitWebView* view_;  // null once destroyed
  WebKitWebContext* context_;
  DownloadBar bar_;
  std::map<WebKitDownload*, std::unique_ptr<Active>> active_;
};

}  // namespace quillmere
