#pragma once

#include <optional>
#include <string>
#include <vector>

#include "access/access_authority.h"
#include "app/content_bundle.h"
#include "app/icon_image.h"
#include "app/identity.h"
#include "app/security_settings.h"
#include "app/window_definition.h"

namespace quillmere {

// The application-level settings that sit beside the window list.
struct AppSettings {
  std::vector<WindowDefinition> windows;
  bool global_page_object = false;  // no global application-interface object in pages
  bool tray_icon = false;           // no tray icon
  std::string frontend_dist = "../dist";
  std::optional<std::string> dev_url;  // no development address
  bool plugin_settings = false;        // every command group starts without settings
};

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
