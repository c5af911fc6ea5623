#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/semver.h"

namespace quillmere {

// Who the program is, as the host and the page read it at run time.
struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string package_name;
};

struct IdentityFields {
  std::optional<std::string> product_name;
  std::optional<std::string> version;
  std::string identifier;  // reverse-domain form; names the web view's profile folder
};

// How an installer provides the Windows web view runtime. Only the fixed-runtime mode with a
// folder changes anything at run time (the runtime folder variable at start-up).
struct WebviewInstallMode {
  enum class Kind {
    kDownloadBootstrapper,
    kEmbedBootstrapper,
    kOfflineInstaller,
    kFixedRuntime,
    kSkip
  };
  Kind kind = Kind::kDownloadBootstrapper;
  bool silent = true;
  std::string fixed_runtime_path;  // kFixedRuntime only
};

// Packaging settings; read by the installer build, at run time only the install mode.
struct BundleSettings {
  std::vector<std::string> icons;
  WebviewInstallMode webview_install_mode;
};

struct Identity {
  PackageInfo package;
  IdentityFields fields;
  BundleSettings bundle;
};

// This program's identity. Fails only if the built-in version text stops being a version.
Result<Identity> build_identity();

}  // namespace quillmere
