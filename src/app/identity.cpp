#include "app/identity.h"

namespace quillmere {

namespace {

constexpr const char* kProductName = "A-L Quillmere";
constexpr const char* kVersion = "0.1.1";
constexpr const char* kPackageName = "quillmere";
constexpr const char* kIdentifier = "org.quillmere.desk";

}  // namespace

Result<Identity> build_identity() {
  auto version = parse_semver(kVersion);
  if (!version)
    return fail("invalid package version " + std::string(kVersion) + ": " +
                version.error().message);
  Identity identity;
  identity.package = PackageInfo{kProductName, std::move(*version), "", "", kPackageName};
  identity.fields = IdentityFields{kProductName, kVersion, kIdentifier};
  identity.bundle.icons = {"icons/icon.ico", "icons/icon.png"};
  identity.bundle.webview_install_mode = {WebviewInstallMode::Kind::kDownloadBootstrapper, true,
                                          ""};
  return identity;
}

}  // namespace quillmere
