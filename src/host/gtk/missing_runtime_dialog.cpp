#include <gtk/gtk.h>

#include "host/gtk/platform.h"
#include "host/missing_runtime_dialog.h"

namespace quillmere {

// An error message dialog owned by no window, with one OK button; Escape and the close box
// dismiss it. GTK's labels open <a href> links with the desktop's default handler and keep
// the dialog open.
void GtkPlatform::show_missing_runtime_dialog(const MissingRuntimeDialog& dialog) {
  GtkWidget* widget =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, nullptr);
  if (widget == nullptr) return;
  const std::string title(dialog.title);
  gtk_window_set_title(GTK_WINDOW(widget), title.c_str());
  gtk_message_dialog_set_markup(GTK_MESSAGE_DIALOG(widget),
                                missing_runtime_content_markup(dialog).c_str());
  gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(widget));
  gtk_widget_destroy(widget);
}

}  // namespace quillmere
