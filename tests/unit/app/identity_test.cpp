/*
 * Fixes the values that build_identity() puts together for the program: its package data, the
 * configuration fields and the bundling choices.
 */
#include "app/identity.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(Identity, CarriesTheProductNameVersionAndIdentifier) {
  const auto identity = build_identity();
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->package.name, "A-L Quillmere");
  // The two empty parts mean that the version has neither a pre-release nor a build suffix.
  EXPECT_EQ(identity->package.version, (SemVer{0, 1, 1, {}, {}}));
  EXPECT_EQ(identity->package.package_name, "quillmere");
  EXPECT_EQ(identity->package.authors, "");
  EXPECT_EQ(identity->package.description, "");
  // The configuration's name and version are the package's.
  EXPECT_EQ(identity->fields.product_name, identity->package.name);
  // The field holds text, so the structured version is printed before comparing.
  EXPECT_EQ(identity->fields.version, to_string(identity->package.version));
  EXPECT_EQ(identity->fields.identifier, "org.quillmere.desk");
}

TEST(Identity, BundlesBothIconsAndTheSilentDownloadBootstrapper) {
  const auto identity = build_identity();
  ASSERT_TRUE(identity.has_value());
  // Vectors compare in order, so swapping the icons fails as well.
  EXPECT_EQ(identity->bundle.icons, (std::vector<std::string>{"icons/icon.ico", "icons/icon.png"}));
  EXPECT_EQ(identity->bundle.webview_install_mode.kind,
            WebviewInstallMode::Kind::kDownloadBootstrapper);
  EXPECT_TRUE(identity->bundle.webview_install_mode.silent);
}

}  // namespace
}  // namespace quillmere
