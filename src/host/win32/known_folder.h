#pragma once

#include "base/error.h"
#include "base/file_path.h"

namespace quillmere {

// The user's local application data folder (FOLDERID_LocalAppData), converted from the
// system's wide text to UTF-8, never through a code page. The error says why it cannot be had.
Result<FilePath> local_app_data_folder();

}  // namespace quillmere
