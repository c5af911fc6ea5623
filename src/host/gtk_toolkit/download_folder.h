#pragma once

#include <string>

namespace quillmere {

// The user's download folder: XDG's (XDG_DOWNLOAD_DIR in user-dirs.dirs, as GLib reads it
// once per process), else ~/Downloads. It may not exist yet. Main thread only (GLib keeps what
// it read without a lock against reloads).
std::string user_download_folder();

}  // namespace quillmere
