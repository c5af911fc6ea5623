/*
 * Compares the built access catalogue, a map from manifest key to permissions and a default set,
 * with tables written out by hand. The tests share one catalogue and divide the work: sizes per
 * manifest, the shape of each permission, the naming rule, the command names and the order of the
 * default sets. Identifiers use hyphens where commands use underscores, and each command has one
 * allow and one deny permission. A command added to the catalogue therefore has to be entered in
 * several places here: its group's list, the manifest's count, the total and, if it is a default,
 * the default set.
 */
#include "access/access_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "unit/case_names.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// The function-local static is built on the first call and then shared by const reference, so the
// catalogue is built once per process whichever test runs first, and no test can alter it for the
// next.
const AccessCatalogue& catalogue() {
  static const AccessCatalogue built = build_access_catalogue();
  return built;
}

// The keys are compared in the catalogue's own iteration order, so a missing, extra or misplaced
// manifest fails. "core" comes first because a string sorts before the longer ones that begin with
// it.
TEST(AccessCatalogueTest, HasTheTenManifestsInAscendingKeyOrder) {
  Strings keys;
  for (const auto& [key, manifest] : catalogue()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                           "core:resources", "core:tray", "core:webview", "core:window"}));
}

// Expected sizes for one manifest. The permissions come in allow and deny pairs, so the number is
// twice the number of commands: 158 for "core:window" means 79 commands.
struct ManifestCounts {
  const char* key;
  std::size_t permissions;
  // Number of entries in the default set, which is independent of the permission count: "core" has
  // no permissions of its own but nine default members.
  std::size_t default_members;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const ManifestCounts& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.key), c.permissions, c.default_members));
}

// Gives each row its own test case, so that one wrong count does not hide the others.
class ManifestCountsTest : public testing::TestWithParam<ManifestCounts> {};

TEST_P(ManifestCountsTest, PermissionsAndDefaultSetSize) {
  const ManifestCounts& expected = GetParam();
  // at() throws for an unknown key, which gtest reports as a failure of this case.
  const GroupManifest& manifest = catalogue().at(expected.key);
  EXPECT_EQ(manifest.permissions.size(), expected.permissions);
  // An assertion, not an expectation: the next lines dereference the optional and must not run
  // when it is empty.
  ASSERT_TRUE(manifest.default_set.has_value());
  EXPECT_EQ(manifest.default_set->identifier, "default");
  EXPECT_EQ(manifest.default_set->description, "");
  EXPECT_EQ(manifest.default_set->permissions.size(), expected.default_members);
  // The built-in manifests define neither named sets besides the default one nor a global scope
  // schema.
  EXPECT_TRUE(manifest.permission_sets.empty());
  EXPECT_FALSE(manifest.global_scope_schema.has_value());
}

// The permission column adds up to 330, the total that EveryPermissionHoldsExactlyItsOneCommand
// expects, so the two have to change together.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ManifestCountsTest,
    testing::Values(ManifestCounts{"core", 0, 9}, ManifestCounts{"core:app", 32, 8},
                    ManifestCounts{"core:event", 8, 4}, ManifestCounts{"core:image", 10, 5},
                    ManifestCounts{"core:menu", 44, 22}, ManifestCounts{"core:path", 16, 8},
                    ManifestCounts{"core:resources", 2, 1}, ManifestCounts{"core:tray", 24, 12},
                    ManifestCounts{"core:webview", 36, 4}, ManifestCounts{"core:window", 158, 28}),
    CaseNames(&ManifestCounts::key));

// Undoes the naming rule: drops the prefix and turns every hyphen into an underscore, so
// "allow-set-icon" with "allow-" gives "set_icon". The identifier must begin with the prefix,
// which is cut by length without a check. The way back works because the commands contain no
// hyphens themselves.
std::string command_of(const std::string& identifier, const std::string& prefix) {
  std::string command = identifier.substr(prefix.size());
  std::replace(command.begin(), command.end(), '-', '_');
  return command;
}

// Derives the expected command from each identifier, so it proves that identifier and command
// agree, but not that the command is spelt correctly; CommandsOfTheNineGroups covers that.
TEST(AccessCatalogueTest, EveryPermissionHoldsExactlyItsOneCommand) {
  std::size_t total = 0;
  for (const auto& [key, manifest] : catalogue()) {
    std::size_t allows = 0;
    std::size_t denies = 0;
    for (const auto& [identifier, permission] : manifest.permissions) {
      // Names the manifest and permission in every failure below, since the loop runs over
      // hundreds of them.
      SCOPED_TRACE(key + " " + identifier);
      // The map key and the identifier stored in the value are two copies of one name and must
      // stay equal.
      EXPECT_EQ(permission.identifier, identifier);
      if (identifier.starts_with("allow-")) {
        ++allows;
        // Comparing with a one-element list also fails when a permission carries a second command.
        EXPECT_EQ(permission.allowed_commands, Strings{command_of(identifier, "allow-")});
        EXPECT_TRUE(permission.denied_commands.empty());
        // 6 is the length of "allow-", so "allow-exit" looks for "deny-exit".
        EXPECT_TRUE(manifest.permissions.contains("deny-" + identifier.substr(6)));
      } else {
        // An identifier with neither prefix ends the test here, because command_of would cut it at
        // the wrong place.
        ASSERT_TRUE(identifier.starts_with("deny-"));
        ++denies;
        EXPECT_EQ(permission.denied_commands, Strings{command_of(identifier, "deny-")});
        EXPECT_TRUE(permission.allowed_commands.empty());
      }
      // The built-in permissions leave all four optional parts unset; one failure stands for any
      // of them.
      EXPECT_FALSE(permission.scope || permission.platforms || permission.version ||
                   permission.description);
    }
    // Each allow has been shown to have its deny twin. With equal numbers no deny can be left over
    // without an allow, so the pairing holds in both directions.
    EXPECT_EQ(allows, denies) << key;
    total += manifest.permissions.size();
  }
  EXPECT_EQ(total, 330u);
}

// Fixed examples of the rule from command to identifier, the opposite direction to command_of,
// followed by the same names looked up in the catalogue, where the commands must have kept their
// underscores.
TEST(AccessCatalogueTest, NamingRuleExamples) {
  EXPECT_EQ(permission_identifier("allow-", "exit"), "allow-exit");
  EXPECT_EQ(permission_identifier("allow-", "set_icon_with_as_template"),
            "allow-set-icon-with-as-template");
  EXPECT_EQ(permission_identifier("deny-", "internal_toggle_maximize"),
            "deny-internal-toggle-maximize");
  // A reference into the shared static catalogue, so it stays valid for the whole test.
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

// Identifiers are unique within a manifest, not across the catalogue: "allow-new" exists in three
// of them. A lookup by identifier alone would be ambiguous and needs the manifest key as well.
TEST(AccessCatalogueTest, SameIdentifierInSeveralManifests) {
  for (const char* key : {"core:image", "core:menu", "core:tray"}) {
    EXPECT_EQ(catalogue().at(key).permissions.at("allow-new").allowed_commands, Strings{"new"})
        << key;
  }
  // The window group calls its command "create", so "allow-new" must not turn up there.
  EXPECT_FALSE(catalogue().at("core:window").permissions.contains("allow-new"));
}

// Checks the iteration order of the permissions too: every allow before every deny, and
// "allow-emit" before "allow-emit-to" because the shorter string sorts first.
TEST(AccessCatalogueTest, CommandsOfTheEventGroup) {
  Strings identifiers;
  for (const auto& [identifier, permission] : catalogue().at("core:event").permissions) {
    identifiers.push_back(identifier);
  }
  EXPECT_EQ(identifiers, (Strings{"allow-emit", "allow-emit-to", "allow-listen", "allow-unlisten",
                                  "deny-emit", "deny-emit-to", "deny-listen", "deny-unlisten"}));
}

// The command names of the nine groups, written out: a misspelt command in the catalogue
// would still follow the naming rule, so it is compared with these names.
TEST(AccessCatalogueTest, CommandsOfTheNineGroups) {
  // The name is given without the "core:" prefix, which the loop adds when it looks up the
  // manifest.
  struct Group {
    std::string name;
    Strings commands;
  };
  // "core" is absent because it has no permissions. The commands may be listed in any order, since
  // both sides are sorted before they are compared.
  const Group groups[] = {
      {"app",
       {"app_hide", "app_show", "bundle_type", "default_window_icon", "exit",
        "fetch_data_store_identifiers", "identifier", "name", "register_listener",
        "remove_data_store", "remove_listener", "set_app_theme", "set_dock_visibility",
        "shell_version", "supports_multiple_windows", "version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
        "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
        "set_title", "set_tooltip", "set_visible"}},
      {"webview",
       {"clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
        "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize",
        "set_webview_background_color", "set_webview_focus", "set_webview_position",
        "set_webview_size", "set_webview_zoom", "webview_close", "webview_hide", "webview_position",
        "webview_show", "webview_size"}},
      {"window",
       {"activity_name",
        "available_monitors",
        "center",
        "close",
        "create",
        "current_monitor",
        "cursor_position",
        "destroy",
        "get_all_windows",
        "hide",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "maximize",
        "minimize",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "request_user_attention",
        "scale_factor",
        "scene_identifier",
        "set_always_on_bottom",
        "set_always_on_top",
        "set_background_color",
        "set_badge_count",
        "set_badge_label",
        "set_closable",
        "set_content_protected",
        "set_cursor_grab",
        "set_cursor_icon",
        "set_cursor_position",
        "set_cursor_visible",
        "set_decorations",
        "set_effects",
        "set_enabled",
        "set_focus",
        "set_focusable",
        "set_fullscreen",
        "set_fullscreen_on_monitor",
        "set_icon",
        "set_ignore_cursor_events",
        "set_max_size",
        "set_maximizable",
        "set_min_size",
        "set_minimizable",
        "set_overlay_icon",
        "set_position",
        "set_progress_bar",
        "set_resizable",
        "set_shadow",
        "set_simple_fullscreen",
        "set_size",
        "set_size_constraints",
        "set_skip_taskbar",
        "set_theme",
        "set_title",
        "set_title_bar_style",
        "set_visible_on_all_workspaces",
        "show",
        "start_dragging",
        "start_resize_dragging",
        "theme",
        "title",
        "toggle_maximize",
        "unmaximize",
        "unminimize"}},
  };
  // Gathers the commands of all permissions in a group into an allowed and a denied list, then
  // holds both against the same written names.
  for (const Group& group : groups) {
    SCOPED_TRACE(group.name);
    Strings allowed;
    Strings denied;
    for (const auto& [identifier, permission] : catalogue().at("core:" + group.name).permissions) {
      // Whole lists are appended and duplicates kept, so a command that appears twice makes the
      // lists differ in length.
      allowed.insert(allowed.end(), permission.allowed_commands.begin(),
                     permission.allowed_commands.end());
      denied.insert(denied.end(), permission.denied_commands.begin(),
                    permission.denied_commands.end());
    }
    // A copy, because the table is const and sorting works in place.
    Strings expected = group.commands;
    std::ranges::sort(expected);
    std::ranges::sort(allowed);
    std::ranges::sort(denied);
    EXPECT_EQ(allowed, expected);
    EXPECT_EQ(denied, expected);
  }
}

// The expected default set of one manifest, with its members in the order the catalogue stores
// them.
struct DefaultSet {
  const char* key;
  Strings members;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of DefaultSet.
// The key is wrapped in a string_view to be printed as text without its pointer value.
void PrintTo(const DefaultSet& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(std::string_view(c.key), c.members));
}

// Runs once per manifest, like ManifestCountsTest.
class DefaultSetTest : public testing::TestWithParam<DefaultSet> {};

// The vectors are compared element by element, so the same members in another order fail: the
// stored order is part of what is fixed here.
TEST_P(DefaultSetTest, MembersInStoredOrder) {
  const DefaultSet& expected = GetParam();
  const GroupManifest& manifest = catalogue().at(expected.key);
  EXPECT_EQ(manifest.default_set->permissions, expected.members);
  // The members of "core" name the default sets of other manifests, such as "core:path:default",
  // and so are not found among its own permissions. The conversion to std::string compares the
  // text; two char pointers would be compared by address.
  if (std::string(expected.key) != "core") {
    for (const std::string& member : expected.members) {
      // Catches a default that names a permission its manifest does not define.
      EXPECT_TRUE(manifest.permissions.contains(member)) << member;
    }
  }
}

// The event, image, menu, path, resources and tray groups allow all their commands by default. The
// others allow a part: 8 of 16 for app, 4 of 18 for webview and 28 of 79 for window, so a new
// command in these three needs a decision whether it belongs here.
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
                                   "allow-scene-identifier",   "allow-internal-toggle-maximize"}}),
    CaseNames(&DefaultSet::key));

}  // namespace
}  // namespace quillmere
