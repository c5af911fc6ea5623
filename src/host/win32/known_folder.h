#pragma once

#include "base/error.h"
#include "base/file_path.h"

namespace quillmere {

// The user's local application data folder (FOLDERID_LocalAppData), kept as a wide path so
// that no code page conversion changes it. The error says why it cannot be had.
Result<FilePath> local_app_data_folder();

}  // namespace quillmere
