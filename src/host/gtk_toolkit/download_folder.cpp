/*
 * Asks GLib for the configured download folder, falling back to one under the home directory.
 */
#include "host/gtk_toolkit/download_folder.h"

#include <glib.h>

namespace quillmere {

std::string user_download_folder() {
  if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return folder;
  return std::string(g_get_home_dir()) + "/Downloads";
}

}  // namespace quillmere
