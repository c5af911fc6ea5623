#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace quillmere {

// The downloads' lines at the bottom of a window, below its web view and outside it: one line
// a download, drawn by GTK in the window's light or dark theme, its buttons reachable with the
// keyboard and every part named for screen readers. A line shows the file name and the
// progress while the download runs; "Open" and "Show in folder" once it is saved; the reason
// and "Try again" when it failed. A finished line closes by itself after a while, and any line
// with its close button. The bar is hidden while it has no line.
//
// Every text except the file name is the bar's own. The file name is shown as plain text
// (never markup) and shortened.
//
// Main thread only. The caller packs widget() into its window; the bar keeps its own reference
// to it, and once GTK destroys it (the window goes) every call here does nothing. Lines are
// known by their id; a call for a line that has closed does nothing. The actions given to a
// line are called from the main loop, after their line has closed when they close it (the
// try-again action); an action may add lines or destroy the bar.
class DownloadBar {
 public:
  using LineId = std::uint64_t;

  // How long a line stays once its download is saved, or has failed.
  static constexpr guint kSavedLineSeconds = 20;
  static constexpr guint kFailedLineSeconds = 60;

  DownloadBar();
  ~DownloadBar();
  DownloadBar(const DownloadBar&) = delete;
  DownloadBar& operator=(const DownloadBar&) = delete;

  GtkWidget* widget() const { return box_; }

  // A new line for a download that has started, with its saved file name.
  LineId add(std::string_view file_name);
  // Bytes received so far, of the whole size when the server said it.
  void show_progress(LineId id, std::uint64_t received, std::optional<std::uint64_t> total);
  // The file is complete under `file_name` (which may differ from the one the line was added
  // with, when that was taken meanwhile).
  void show_saved(LineId id, std::string_view file_name, std::function<void()> open,
                  std::function<void()> show_in_folder);
  // The download failed for `reason` (one of the bar's own sentences); nothing was saved.
  void show_failed(LineId id, std::string_view reason, std::function<void()> try_again);

  // The number of lines shown.
  std::size_t size() const { return lines_.size(); }

 private:
  struct Line;

  Line* find(LineId id);
  void close(LineId id);
  void close_later(Line& line, guint seconds);
  static void on_button(GtkButton* button, gpointer line);
  static gboolean on_close_timeout(gpointer line);
  static void on_destroyed(GtkWidget*, gpointer self);

  GtkWidget* box_;  // our reference; destroyed by GTK with the window at the latest
  bool destroyed_ = false;
  LineId next_id_ = 1;
  std::map<LineId, std::unique_ptr<Line>> lines_;
};

}  // namespace quillmere
