#pragma once

#include "host/os_version.h"

namespace quillmere {

// The running Windows' version as the kernel reports it (GetVersionEx answers what the
// program's manifest declares instead).
OsVersion running_os_version();

}  // namespace quillmere
