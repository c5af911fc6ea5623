#pragma once

#include <optional>

#include "access/access_authority.h"
#include "app/icon_image.h"
#include "app/identity.h"

namespace quillmere {

// Everything that varies between builds, built once per run on the definition thread and then
// only read.
struct AppDefinition {
  Identity identity;
  std::optional<RgbaImage> default_window_icon;
  AccessAuthority access;  // the access catalogue and this program's grant table
};

}  // namespace quillmere
