#include "access/access_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

const AccessCatalogue& catalogue() {
  static const AccessCatalogue built = build_access_catalogue();
  return built;
}

TEST(AccessCatalogueTest, HasTheTenManifestsInAscendingKeyOrder) {
  Strings keys;
  for (const auto& [key, manifest] : catalogue()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                           "core:resources", "core:tray", "core:webview", "core:window"}));
}

struct ManifestCounts {
  const char* key;
  std::size_t permissions;
  std::size_t default_members;
};

class ManifestCountsTest : public testing::TestWithParam<ManifestCounts> {};

TEST_P(ManifestCountsTest, PermissionsAndDefaultSetSize) {
  const ManifestCounts& expected = GetParam();
  const GroupManifest& manifest = catalogue().at(expected.key);
  EXPECT_EQ(manifest.permissions.size(), expected.permissions);
  ASSERT_TRUE(manifest.default_set.has_value());
  EXPECT_EQ(manifest.default_set->identifier, "default");
  EXPECT_EQ(manifest.default_set->description, "");
  EXPECT_EQ(manifest.default_set->permissions.size(), expected.default_members);
  EXPECT_TRUE(manifest.permission_sets.empty());
  EXPECT_FALSE(manifest.global_scope_schema.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ManifestCountsTest,
    testing::Values(ManifestCounts{"core", 0, 9}, ManifestCounts{"core:app", 32, 8},
                    ManifestCounts{"core:event", 8, 4}, ManifestCounts{"core:image", 10, 5},
                    ManifestCounts{"core:menu", 44, 22}, ManifestCounts{"core:path", 16, 8},
                    ManifestCounts{"core:resources", 2, 1}, ManifestCounts{"core:tray", 24, 12},
                    ManifestCounts{"core:webview", 36, 4}, ManifestCounts{"core:window", 158, 28}));

std::string command_of(const std::string& identifier, const std::string& prefix) {
  std::string command = identifier.substr(prefix.size());
  std::replace(command.begin(), command.end(), '-', '_');
  return command;
}

TEST(AccessCatalogueTest, EveryPermissionHoldsExactlyItsOneCommand) {
  std::size_t total = 0;
  for (const auto& [key, manifest] : catalogue()) {
    std::size_t allows = 0;
    std::size_t denies = 0;
    for (const auto& [identifier, permission] : manifest.permissions) {
      SCOPED_TRACE(key + " " + identifier);
      EXPECT_EQ(permission.identifier, identifier);
      if (identifier.starts_with("allow-")) {
        ++allows;
        EXPECT_EQ(permission.allowed_commands, Strings{command_of(identifier, "allow-")});
        EXPECT_TRUE(permission.denied_commands.empty());
        EXPECT_TRUE(manifest.permissions.contains("deny-" + identifier.substr(6)));
      } else {
        ASSERT_TRUE(identifier.starts_with("deny-"));
        ++denies;
        EXPECT_EQ(permission.denied_commands, Strings{command_of(identifier, "deny-")});
        EXPECT_TRUE(permission.allowed_commands.empty());
      }
      EXPECT_FALSE(permission.scope || permission.platforms || permission.version ||
                   permission.description);
    }
    EXPECT_EQ(allows, denies) << key;
    total += manifest.permissions.size();
  }
  EXPECT_EQ(total, 330u);
}

TEST(AccessCatalogueTest, NamingRuleExamples) {
  EXPECT_EQ(permission_identifier("allow-", "exit"), "allow-exit");
  EXPECT_EQ(permission_identifier("allow-", "set_icon_with_as_template"),
            "allow-set-icon-with-as-template");
  EXPECT_EQ(permission_identifier("deny-", "internal_toggle_maximize"),
            "deny-internal-toggle-maximize");
  const auto& window = catalogue().at("core:window").permissions;
  EXPECT_EQ(window.at("allow-internal-toggle-maximize").allowed_commands,
            Strings{"internal_toggle_maximize"});
  EXPECT_EQ(catalogue().at("core:app").permissions.at("deny-shell-version").denied_commands,
            Strings{"shell_version"});
  EXPECT_EQ(catalogue().at("core:app").permissions.at("allow-exit").allowed_commands,
            Strings{"exit"});
  EXPECT_EQ(catalogue()
                .at("core:tray")
                .permissions.at("allow-set-icon-with-as-template")
                .allowed_commands,
            Strings{"set_icon_with_as_template"});
}

TEST(AccessCatalogueTest, SameIdentifierInSeveralManifests) {
  for (const char* key : {"core:image", "core:menu", "core:tray"}) {
    EXPECT_EQ(catalogue().at(key).permissions.at("allow-new").allowed_commands, Strings{"new"})
        << key;
  }
  EXPECT_FALSE(catalogue().at("core:window").permissions.contains("allow-new"));
}

TEST(AccessCatalogueTest, CommandsOfTheEventGroup) {
  Strings identifiers;
  for (const auto& [identifier, permission] : catalogue().at("core:event").permissions) {
    identifiers.push_back(identifier);
  }
  EXPECT_EQ(identifiers, (Strings{"allow-emit", "allow-emit-to", "allow-listen", "allow-unlisten",
                                  "deny-emit", "deny-emit-to", "deny-listen", "deny-unlisten"}));
}

struct DefaultSet {
  const char* key;
  Strings members;
};

class DefaultSetTest : public testing::TestWithParam<DefaultSet> {};

TEST_P(DefaultSetTest, MembersInStoredOrder) {
  const DefaultSet& expected = GetParam();
  const GroupManifest& manifest = catalogue().at(expected.key);
  EXPECT_EQ(manifest.default_set->permissions, expected.members);
  if (std::string(expected.key) != "core") {
    for (const std::string& member : expected.members) {
      EXPECT_TRUE(manifest.permissions.contains(member)) << member;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, DefaultSetTest,
    testing::Values(
        DefaultSet{"core",
                   {"core:path:default", "core:event:default", "core:window:default",
                    "core:webview:default", "core:app:default", "core:image:default",
                    "core:resources:default", "core:menu:default", "core:tray:default"}},
        DefaultSet{"core:app",
                   {"allow-version", "allow-name", "allow-shell-version", "allow-identifier",
                    "allow-bundle-type", "allow-register-listener", "allow-remove-listener",
                    "allow-supports-multiple-windows"}},
        DefaultSet{"core:event", {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"}},
        DefaultSet{
            "core:image",
            {"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba", "allow-size"}},
        DefaultSet{"core:menu",
                   {"allow-new",
                    "allow-append",
                    "allow-prepend",
                    "allow-insert",
                    "allow-remove",
                    "allow-remove-at",
                    "allow-items",
                    "allow-get",
                    "allow-popup",
                    "allow-create-default",
                    "allow-set-as-app-menu",
                    "allow-set-as-window-menu",
                    "allow-text",
                    "allow-set-text",
                    "allow-is-enabled",
                    "allow-set-enabled",
                    "allow-set-accelerator",
                    "allow-set-as-windows-menu-for-nsapp",
                    "allow-set-as-help-menu-for-nsapp",
                    "allow-is-checked",
                    "allow-set-checked",
                    "allow-set-icon"}},
        DefaultSet{"core:path",
                   {"allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join",
                    "allow-dirname", "allow-extname", "allow-basename", "allow-is-absolute"}},
        DefaultSet{"core:resources", {"allow-close"}},
        DefaultSet{"core:tray",
                   {"allow-new", "allow-get-by-id", "allow-remove-by-id", "allow-set-icon",
                    "allow-set-menu", "allow-set-tooltip", "allow-set-title", "allow-set-visible",
                    "allow-set-temp-dir-path", "allow-set-icon-as-template",
                    "allow-set-icon-with-as-template", "allow-set-show-menu-on-left-click"}},
        DefaultSet{"core:webview",
                   {"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
                    "allow-internal-toggle-devtools"}},
        DefaultSet{"core:window", {"allow-get-all-windows",    "allow-scale-factor",
                                   "allow-inner-position",     "allow-outer-position",
                                   "allow-inner-size",         "allow-outer-size",
                                   "allow-is-fullscreen",      "allow-is-minimized",
                                   "allow-is-maximized",       "allow-is-focused",
                                   "allow-is-decorated",       "allow-is-resizable",
                                   "allow-is-maximizable",     "allow-is-minimizable",
                                   "allow-is-closable",        "allow-is-visible",
                                   "allow-is-enabled",         "allow-title",
                                   "allow-current-monitor",    "allow-primary-monitor",
                                   "allow-monitor-from-point", "allow-available-monitors",
                                   "allow-cursor-position",    "allow-theme",
                                   "allow-is-always-on-top",   "allow-activity-name",
                                   "allow-scene-identifier",   "allow-internal-toggle-maximize"}}));

}  // namespace
}  // namespace quillmere
