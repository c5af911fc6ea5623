/* A small GTK window that offers one file as text/uri-list when dragged, so that a test can
 * drag a file onto another window with xdotool. Usage: x11_file_drag_source <path>
 * The window is titled "file drag source" and sits at the top left of the screen. */
#include <gtk/gtk.h>

static char* uri;

static void on_get(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data, guint info,
                   guint time, gpointer user) {
  (void)widget, (void)context, (void)info, (void)time, (void)user;
  char* uris[] = {uri, NULL};
  gtk_selection_data_set_uris(data, uris);
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 2) return 2;
  uri = g_filename_to_uri(argv[1], NULL, NULL);
  if (uri == NULL) return 2;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "file drag source");
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkTargetEntry target = {"text/uri-list", 0, 0};
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(on_get), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
