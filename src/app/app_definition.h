#pragma once

#include <optional>

#include "access/access_authority.h"
#include "app/content_bundle.h"
#include "app/icon_image.h"
#include "app/identity.h"
#include "app/main_window.h"
#include "app/security_settings.h"

namespace quillmere {

// Everything that varies between builds, built once per run on the definition thread and then
// only read.
struct AppDefinition {
  Identity identity;
  std::optional<RgbaImage> default_window_icon;
  AppSettings settings;          // the window list and the other application-level settings
  const ContentBundle* content;  // fixed into the program
  SecuritySettings security;
  AccessAuthority access;  // the access catalogue and this program's grant table
};

}  // namespace quillmere
