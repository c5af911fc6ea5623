/*
 * Assembles the program's identity from the constants in identity_values, and fails when the
 * version text does not parse.
 */
#include "app/identity.h"

#include "app/identity_values.h"

namespace quillmere {

namespace {

using identity_values::kIdentifier;
using identity_values::kPackageName;
using identity_values::kProductName;
using identity_values::kVersion;

}  // namespace

Result<Identity> build_identity() {
  auto version = parse_semver(kVersion);
  if (!version)
    return fail("invalid package version " + std::string(kVersion) + ": " +
                version.error().message);
  Identity identity;
  identity.package = PackageInfo{kProductName, std::move(*version), "", "", kPackageName};
  // The version is held twice: parsed in the package part, as text here.
  identity.fields = IdentityFields{kProductName, kVersion, kIdentifier};
  identity.bundle.icons = {"icons/icon.ico", "icons/icon.png"};
  // Filled by position, so the values must follow the member order of WebviewInstallMode.
  identity.bundle.webview_install_mode = {WebviewInstallMode::Kind::kDownloadBootstrapper, true,
                                          ""};
  return identity;
}

}  // namespace quillmere
