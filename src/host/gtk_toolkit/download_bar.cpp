/*
 * Builds a vertical box of download rows and keeps a table of lines that mirrors it. A line is
 * added when a download starts, updated by id as it runs, and switched to its saved or failed
 * form, which also starts its closing timer. Button clicks and timers carry a raw pointer to their
 * line, so a line's timer must be removed before the line is freed. When GTK destroys the box
 * first, the table is emptied and later calls find no line.
 */
#include "host/gtk_toolkit/download_bar.h"

#include <string>
#include <utility>

#include "base/download_status_text.h"

namespace quillmere {

namespace {

// The action is kept on the button as a small integer in a pointer. kOpen is 0, the same as unset
// data, so a button wired to on_button needs its action set.
constexpr const char* kButtonActionKey = "quillmere-download-action";
enum class Action { kOpen, kShowInFolder, kTryAgain, kClose };

void set_accessible(GtkWidget* widget, const std::string& name) {
  atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
}

// The view is copied into a string because GTK needs null-terminated text.
GtkWidget* text_label(std::string_view text) {
  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_text(GTK_LABEL(label), std::string(text).c_str());  // never markup
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  return label;
}

}  // namespace

// State and widgets of one download. It lives on the heap and does not move when its owner enters
// the table, so signal handlers and the timer can hold its address. The widgets belong to the row,
// not to this struct.
struct DownloadBar::Line {
  DownloadBar* bar;
  LineId id;
  std::string name;
  GtkWidget* row;
  GtkWidget* name_label;
  GtkWidget* status_label;
  GtkWidget* progress;
  GtkWidget* open_button;
  GtkWidget* folder_button;
  GtkWidget* retry_button;
  // The GLib source id while a close is pending, else 0. Reset it when the source ends, so that a
  // dead id is not removed later.
  guint close_timer = 0;
  std::function<void()> open;
  std::function<void()> show_in_folder;
  std::function<void()> try_again;

  GtkWidget* button(const char* label, Action action, const std::string& accessible) {
    GtkWidget* widget = gtk_button_new_with_label(label);
    g_object_set_data(G_OBJECT(widget), kButtonActionKey, GINT_TO_POINTER(int(action)));
    g_signal_connect(widget, "clicked", G_CALLBACK(DownloadBar::on_button), this);
    set_accessible(widget, accessible);
    // Keeps the button hidden when add() shows the whole row; show_saved and show_failed reveal
    // the ones that apply.
    gtk_widget_set_no_show_all(widget, TRUE);
    return widget;
  }

  // Puts the text in three places: the visible label, that label's accessible name, and the row's
  // description, so a screen reader on the row hears the state too.
  void set_status(std::string_view text) {
    gtk_label_set_text(GTK_LABEL(status_label), std::string(text).c_str());
    set_accessible(status_label, std::string(text));
    atk_object_set_description(gtk_widget_get_accessible(row), std::string(text).c_str());
  }
};

DownloadBar::DownloadBar() : box_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)) {
  // Turns the floating reference into our own, so box_ stays a valid object after the window that
  // packed it has destroyed it.
  g_object_ref_sink(box_);
  // Showing the whole window must not reveal an empty bar; add() shows the box itself.
  gtk_widget_set_no_show_all(box_, TRUE);
  // The theme's own background and text colours, not the window's painted background.
  gtk_style_context_add_class(gtk_widget_get_style_context(box_), GTK_STYLE_CLASS_BACKGROUND);
  set_accessible(box_, "Downloads");
  g_signal_connect(box_, "destroy", G_CALLBACK(on_destroyed), this);
}

DownloadBar::~DownloadBar() {
  for (auto& [id, line] : lines_) {
    // Pending timers point at lines that are about to be freed.
    if (line->close_timer != 0) g_source_remove(line->close_timer);
  }
  if (!destroyed_) {
    // Disconnected first, so that destroying the box does not call on_destroyed on a bar already
    // being torn down.
    g_signal_handlers_disconnect_by_data(box_, this);
    gtk_widget_destroy(box_);
  }
  g_object_unref(box_);
}

DownloadBar::LineId DownloadBar::add(std::string_view file_name) {
  // Ids start at 1, so 0 matches no line and later calls with it do nothing.
  if (destroyed_) return 0;
  auto line = std::make_unique<Line>();
  line->bar = this;
  line->id = next_id_++;
  line->name = shown_download_name(file_name);
  line->row = gtk_action_bar_new();
  set_accessible(line->row, "Download " + line->name);

  GtkWidget* texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  line->name_label = text_label(line->name);
  set_accessible(line->name_label, line->name);
  line->status_label = text_label("");
  gtk_style_context_add_class(gtk_widget_get_style_context(line->status_label), "dim-label");
  gtk_box_pack_start(GTK_BOX(texts), line->name_label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(texts), line->status_label, FALSE, FALSE, 0);
  gtk_action_bar_pack_start(GTK_ACTION_BAR(line->row), texts);

  line->progress = gtk_progress_bar_new();
  gtk_widget_set_size_request(line->progress, 160, -1);
  gtk_widget_set_valign(line->progress, GTK_ALIGN_CENTER);
  set_accessible(line->progress, "Progress of " + line->name);
  gtk_action_bar_pack_start(GTK_ACTION_BAR(line->row), line->progress);

  GtkWidget* close_button =
      gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_BUTTON);
  gtk_button_set_relief(GTK_BUTTON(close_button), GTK_RELIEF_NONE);
  gtk_widget_set_tooltip_text(close_button, "Close");
  g_object_set_data(G_OBJECT(close_button), kButtonActionKey, GINT_TO_POINTER(int(Action::kClose)));
  g_signal_connect(close_button, "clicked", G_CALLBACK(on_button), line.get());
  set_accessible(close_button, "Close");
  gtk_action_bar_pack_end(GTK_ACTION_BAR(line->row), close_button);
  line->retry_button = line->button("Try again", Action::kTryAgain, "Try again");
  line->folder_button = line->button("Show in folder", Action::kShowInFolder, "Show in folder");
  line->open_button = line->button("Open", Action::kOpen, "Open");
  // Packing from the end reverses the order: the row reads Open, Show in folder, Try again, Close.
  gtk_action_bar_pack_end(GTK_ACTION_BAR(line->row), line->retry_button);
  gtk_action_bar_pack_end(GTK_ACTION_BAR(line->row), line->folder_button);
  gtk_action_bar_pack_end(GTK_ACTION_BAR(line->row), line->open_button);

  line->set_status("Starting\u2026");
  gtk_box_pack_start(GTK_BOX(box_), line->row, FALSE, FALSE, 0);
  gtk_widget_show_all(line->row);
  gtk_widget_show(box_);
  const LineId id = line->id;
  lines_.emplace(id, std::move(line));
  return id;
}

void DownloadBar::show_progress(LineId id, std::uint64_t received,
                                std::optional<std::uint64_t> total) {
  Line* line = find(id);
  if (line == nullptr) return;
  line->set_status(download_progress_text(received, total));
  // A fraction needs a known size above zero: 512 of 2048 bytes gives 0.25. With no size, or a
  // size of 0, the bar pulses instead.
  if (total && *total > 0) {
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(line->progress),
                                  static_cast<double>(received) / static_cast<double>(*total));
  } else {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(line->progress));
  }
}

void DownloadBar::show_saved(LineId id, std::string_view file_name, std::function<void()> open,
                             std::function<void()> show_in_folder) {
  Line* line = find(id);
  if (line == nullptr) return;
  // The final name can differ from the first, so the texts built from it are set again.
  line->name = shown_download_name(file_name);
  gtk_label_set_text(GTK_LABEL(line->name_label), line->name.c_str());
  set_accessible(line->name_label, line->name);
  set_accessible(line->row, "Download " + line->name);
  set_accessible(line->progress, "Progress of " + line->name);
  line->set_status("Saved");
  gtk_widget_hide(line->progress);
  line->open = std::move(open);
  line->show_in_folder = std::move(show_in_folder);
  gtk_widget_show(line->open_button);
  gtk_widget_show(line->folder_button);
  close_later(*line, kSavedLineSeconds);
}

void DownloadBar::show_failed(LineId id, std::string_view reason, std::function<void()> try_again) {
  Line* line = find(id);
  if (line == nullptr) return;
  line->set_status(reason);
  gtk_widget_hide(line->progress);
  line->try_again = std::move(try_again);
  gtk_widget_show(line->retry_button);
  close_later(*line, kFailedLineSeconds);
}

DownloadBar::Line* DownloadBar::find(LineId id) {
  // After GTK has destroyed the box, the widget pointers in a line must not be used.
  if (destroyed_) return nullptr;
  auto found = lines_.find(id);
  return found == lines_.end() ? nullptr : found->second.get();
}

void DownloadBar::close(LineId id) {
  auto found = lines_.find(id);
  if (found == lines_.end()) return;
  // Taken out of the table before its widgets go, so a lookup during their destruction finds
  // nothing. The line itself is freed on return, and callers must not touch it afterwards.
  std::unique_ptr<Line> line = std::move(found->second);
  lines_.erase(found);
  if (line->close_timer != 0) g_source_remove(line->close_timer);
  gtk_widget_destroy(line->row);
  if (lines_.empty()) gtk_widget_hide(box_);
}

void DownloadBar::close_later(Line& line, guint seconds) {
  // One timer per line: a later call restarts the wait instead of adding a second timer.
  if (line.close_timer != 0) g_source_remove(line.close_timer);
  line.close_timer = g_timeout_add_seconds(seconds, on_close_timeout, &line);
}

gboolean DownloadBar::on_close_timeout(gpointer data) {
  auto* line = static_cast<Line*>(data);
  // This source ends by the return value below. Clearing the id keeps close() from removing the
  // source while it is being dispatched.
  line->close_timer = 0;
  line->bar->close(line->id);
  return G_SOURCE_REMOVE;
}

// The line may go with the click (try again, close), so what it asks for is taken first.
void DownloadBar::on_button(GtkButton* button, gpointer data) {
  auto* line = static_cast<Line*>(data);
  DownloadBar* bar = line->bar;
  std::function<void()> action;
  switch (
      static_cast<Action>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), kButtonActionKey)))) {
    case Action::kOpen:
      // Copied, not moved: the line stays and the button can be clicked again.
      action = line->open;
      break;
    case Action::kShowInFolder:
      action = line->show_in_folder;
      break;
    case Action::kTryAgain:
      // Moved out first because close() frees the line that holds it.
      action = std::move(line->try_again);
      bar->close(line->id);
      break;
    case Action::kClose:
      bar->close(line->id);
      break;
  }
  // Runs last, with no use of the bar or line after it, so the action may destroy the bar. Closing
  // leaves it empty, and nothing is called.
  if (action) action();
}

void DownloadBar::on_destroyed(GtkWidget*, gpointer self) {
  auto* bar = static_cast<DownloadBar*>(self);
  // Set for find() and add(), and for the destructor, which then skips destroying the box again.
  bar->destroyed_ = true;
  for (auto& [id, line] : bar->lines_) {
    if (line->close_timer != 0) g_source_remove(std::exchange(line->close_timer, 0));
  }
  bar->lines_.clear();
}

}  // namespace quillmere
