/*
 * Brings the dark-variant preference of GTK's default settings in line with a colour scheme,
 * writing it just when the stored value differs.
 */
#include "host/gtk_toolkit/colour_scheme.h"

#include <gtk/gtk.h>

namespace quillmere {

void apply_gtk_colour_scheme(ColourScheme scheme) {
  GtkSettings* settings = gtk_settings_get_default();
  // Without a default screen there are no settings, and the scheme is dropped.
  if (settings == nullptr) return;
  const gboolean dark = scheme == ColourScheme::kDark;
  gboolean current = FALSE;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &current, nullptr);
  if (current != dark) g_object_set(settings, "gtk-application-prefer-dark-theme", dark, nullptr);
}

}  // namespace quillmere
