/*
 * Builds the access catalogue, a fixed description of the nine core command groups and the
 * permissions each one offers. Two lists per group are the input: group_manifest turns each
 * command into an allow and a deny permission, and the default list into a set of allow
 * identifiers. build_access_catalogue files these manifests under their group keys and adds an
 * umbrella manifest whose default set refers to the nine group default sets. Entries and
 * references are spelled by the same two helpers, so they agree. The catalogue grants nothing by
 * itself, since resolve_access reads the grant table alone.
 */
#include "access/access_catalogue.h"

#include <array>
#include <span>
#include <string_view>

namespace quillmere {
namespace {

// Both prefixes carry their own trailing dash, because permission_identifier joins prefix and
// command without adding a separator.
constexpr std::string_view kAllowPrefix = "allow-";
constexpr std::string_view kDenyPrefix = "deny-";
// Has no colon, so it cannot coincide with a group's key, which starts with the prefix below.
constexpr std::string_view kUmbrellaKey = "core";
constexpr std::string_view kGroupKeyPrefix = "core:";
// Serves both as the identifier of each default set and as the last part of the umbrella's
// references, so the two change together.
constexpr std::string_view kDefaultSetName = "default";

// A command group's catalogue data: its commands, and the commands whose allow- permission
// is in its default set, in the set's order. The permissions follow from the commands.
struct GroupData {
  // The bare group name, without the core: prefix; group_manifest_key adds that.
  std::string_view name;
  // The spans only point at the arrays below. Those are constants at namespace scope, so the views
  // hold for the whole run of the program.
  std::span<const std::string_view> commands;
  // Each name here must also stand in commands. group_manifest does not compare the two lists, so
  // a name found only here would put an identifier into the default set that has no permission
  // behind it in the manifest.
  std::span<const std::string_view> default_commands;
};

// The command lists are kept in alphabetical order for the reader; their order has no effect on
// which permissions come out. Names use underscores here and get dashes only in the permission
// identifiers.
constexpr std::string_view kAppCommands[] = {"app_hide",
                                             "app_show",
                                             "bundle_type",
                                             "default_window_icon",
                                             "exit",
                                             "fetch_data_store_identifiers",
                                             "identifier",
                                             "name",
                                             "register_listener",
                                             "remove_data_store",
                                             "remove_listener",
                                             "set_app_theme",
                                             "set_dock_visibility",
                                             "shell_version",
                                             "supports_multiple_windows",
                                             "version"};
// Eight of the sixteen commands. Those left out, such as exit, app_hide and remove_data_store,
// still get their allow- and deny- permissions but have to be granted by name.
constexpr std::string_view kAppDefaults[] = {"version",         "name",
                                             "shell_version",   "identifier",
                                             "bundle_type",     "register_listener",
                                             "remove_listener", "supports_multiple_windows"};

// A command added to a list like this one gets its two permissions with no further change, but
// enters the default set only if it is added to the defaults as well.
constexpr std::string_view kEventCommands[] = {"emit", "emit_to", "listen", "unlisten"};
// The same four commands in another order. The order matters in this list, because the default set
// keeps it: allow-listen comes first, allow-emit-to last.
constexpr std::string_view kEventDefaults[] = {"listen", "unlisten", "emit", "emit_to"};

constexpr std::string_view kImageCommands[] = {"from_bytes", "from_path", "new", "rgba", "size"};
// Covers all five commands, so the default set opens the whole group.
constexpr std::string_view kImageDefaults[] = {"new", "from_bytes", "from_path", "rgba", "size"};

// Several names here, such as new, get, set_icon and is_enabled, occur in other groups too. Their
// permission identifiers are then equal, and only the manifest they sit in tells them apart.
constexpr std::string_view kMenuCommands[] = {"append",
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
                                              "text"};
// Holds all 22 commands of the group. When a menu command is added, decide on purpose whether it
// joins this list, since leaving it out makes it the group's only command outside the default set.
constexpr std::string_view kMenuDefaults[] = {"new",
                                              "append",
                                              "prepend",
                                              "insert",
                                              "remove",
                                              "remove_at",
                                              "items",
                                              "get",
                                              "popup",
                                              "create_default",
                                              "set_as_app_menu",
                                              "set_as_window_menu",
                                              "text",
                                              "set_text",
                                              "is_enabled",
                                              "set_enabled",
                                              "set_accelerator",
                                              "set_as_windows_menu_for_nsapp",
                                              "set_as_help_menu_for_nsapp",
                                              "is_checked",
                                              "set_checked",
                                              "set_icon"};

constexpr std::string_view kPathCommands[] = {
    "basename", "dirname",   "extname", "is_absolute",
    "join",     "normalize", "resolve", "resolve_directory"};
// All eight commands, so nothing in this group needs a separate grant once its default set is
// given.
constexpr std::string_view kPathDefaults[] = {
    "resolve_directory", "resolve", "normalize", "join",
    "dirname",           "extname", "basename",  "is_absolute"};

// The window group has a close command as well. Both yield allow-close, but this one belongs to
// core:resources and is in its default set, while the window one is not in the defaults of
// core:window.
constexpr std::string_view kResourcesCommands[] = {"close"};
constexpr std::string_view kResourcesDefaults[] = {"close"};

constexpr std::string_view kTrayCommands[] = {"get_by_id",
                                              "new",
                                              "remove_by_id",
                                              "set_icon",
                                              "set_icon_as_template",
                                              "set_icon_with_as_template",
                                              "set_menu",
                                              "set_show_menu_on_left_click",
                                              "set_temp_dir_path",
                                              "set_title",
                                              "set_tooltip",
                                              "set_visible"};
// All twelve commands, the ones that change or remove a tray icon included.
constexpr std::string_view kTrayDefaults[] = {"new",
                                              "get_by_id",
                                              "remove_by_id",
                                              "set_icon",
                                              "set_menu",
                                              "set_tooltip",
                                              "set_title",
                                              "set_visible",
                                              "set_temp_dir_path",
                                              "set_icon_as_template",
                                              "set_icon_with_as_template",
                                              "set_show_menu_on_left_click"};

// Most names carry the word webview themselves, and it stays in the identifier: set_webview_zoom
// becomes allow-set-webview-zoom under core:webview.
constexpr std::string_view kWebviewCommands[] = {"clear_all_browsing_data",
                                                 "create_webview",
                                                 "create_webview_window",
                                                 "get_all_webviews",
                                                 "internal_toggle_devtools",
                                                 "print",
                                                 "reparent",
                                                 "set_webview_auto_resize",
                                                 "set_webview_background_color",
                                                 "set_webview_focus",
                                                 "set_webview_position",
                                                 "set_webview_size",
                                                 "set_webview_zoom",
                                                 "webview_close",
                                                 "webview_hide",
                                                 "webview_position",
                                                 "webview_show",
                                                 "webview_size"};
// Only four of the eighteen commands: three that read state and internal_toggle_devtools.
// Creating, closing, moving or resizing a web view needs a permission beyond the default set.
constexpr std::string_view kWebviewDefaults[] = {"get_all_webviews", "webview_position",
                                                 "webview_size", "internal_toggle_devtools"};

// The largest group, with 79 commands and therefore 158 permissions in its manifest.
constexpr std::string_view kWindowCommands[] = {"activity_name",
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
                                                "unminimize"};
// 28 of the 79 commands. Apart from internal_toggle_maximize these are queries; no set_ command is
// among them, and neither are close, destroy, create or the plain toggle_maximize. A command added
// here becomes part of the umbrella's default as well, because that refers to this set.
constexpr std::string_view kWindowDefaults[] = {"get_all_windows",    "scale_factor",
                                                "inner_position",     "outer_position",
                                                "inner_size",         "outer_size",
                                                "is_fullscreen",      "is_minimized",
                                                "is_maximized",       "is_focused",
                                                "is_decorated",       "is_resizable",
                                                "is_maximizable",     "is_minimizable",
                                                "is_closable",        "is_visible",
                                                "is_enabled",         "title",
                                                "current_monitor",    "primary_monitor",
                                                "monitor_from_point", "available_monitors",
                                                "cursor_position",    "theme",
                                                "is_always_on_top",   "activity_name",
                                                "scene_identifier",   "internal_toggle_maximize"};

// The size is written out, so it must grow with the list: a tenth row does not compile with 9,
// while a count that is too high leaves rows with an empty name, which would end up under the bare
// key core: with no permissions. A new group also needs a place in kUmbrellaOrder, or it is in the
// catalogue but outside the umbrella's default set.
constexpr std::array<GroupData, 9> kGroups{{
    {"app", kAppCommands, kAppDefaults},
    {"event", kEventCommands, kEventDefaults},
    {"image", kImageCommands, kImageDefaults},
    {"menu", kMenuCommands, kMenuDefaults},
    {"path", kPathCommands, kPathDefaults},
    {"resources", kResourcesCommands, kResourcesDefaults},
    {"tray", kTrayCommands, kTrayDefaults},
    {"webview", kWebviewCommands, kWebviewDefaults},
    {"window", kWindowCommands, kWindowDefaults},
}};

// The umbrella set names the groups' default sets in this order.
constexpr std::string_view kUmbrellaOrder[] = {"path",  "event",     "window", "webview", "app",
                                               "image", "resources", "menu",   "tray"};

// Gives core:window for window. This is the key form of the catalogue; command keys in the grant
// table look different, as in plugin:window|set_title.
std::string group_manifest_key(std::string_view group) {
  return std::string(kGroupKeyPrefix).append(group);
}

// Derives a complete manifest from the two lists of a group. For event that means eight
// permissions, an allow and a deny for each of the four commands, and a default set of four
// identifiers.
GroupManifest group_manifest(const GroupData& group) {
  GroupManifest manifest;
  for (const std::string_view command : group.commands) {
    // Each permission of the pair fills just one of its command lists: the allow one names the
    // command as allowed, the deny one as denied. The list holds the command's own spelling, so
    // allow-emit-to carries emit_to.
    Permission allow;
    allow.identifier = permission_identifier(kAllowPrefix, command);
    allow.allowed_commands.emplace_back(command);
    Permission deny;
    deny.identifier = permission_identifier(kDenyPrefix, command);
    deny.denied_commands.emplace_back(command);
    // The identifier is also the key, so a default set entry can be looked up directly. std::move
    // is only a cast and takes nothing out before emplace runs, so passing the identifier and the
    // moved permission in one call is fine.
    manifest.permissions.emplace(allow.identifier, std::move(allow));
    manifest.permissions.emplace(deny.identifier, std::move(deny));
  }
  // The set holds identifiers rather than copies of the permissions, and only allow ones; a deny
  // permission never enters a default set.
  PermissionSet defaults;
  defaults.identifier = kDefaultSetName;
  for (const std::string_view command : group.default_commands) {
    defaults.permissions.push_back(permission_identifier(kAllowPrefix, command));
  }
  // Set even if a group lists no default commands. The umbrella refers to the default set of each
  // group it names, so that set has to exist, though it may be empty.
  manifest.default_set = std::move(defaults);
  return manifest;
}

}  // namespace

// Builds an identifier by copying the prefix as it is and turning each underscore of the command
// name into a dash: allow- and set_title give allow-set-title. The step cannot be undone from the
// identifier alone, so two commands of one group must not differ only in dash and underscore. An
// empty name gives back just the prefix.
std::string permission_identifier(std::string_view prefix, std::string_view command_name) {
  std::string identifier(prefix);
  for (const char c : command_name) identifier.push_back(c == '_' ? '-' : c);
  return identifier;
}

// Returns a new catalogue by value on each call, with ten entries: nine groups and the umbrella.
// It reads nothing but the constants above, so each call gives the same content.
AccessCatalogue build_access_catalogue() {
  AccessCatalogue catalogue;
  for (const GroupData& group : kGroups) {
    catalogue.emplace(group_manifest_key(group.name), group_manifest(group));
  }
  PermissionSet umbrella;
  umbrella.identifier = kDefaultSetName;
  // Follows the umbrella's own order, not that of kGroups, because push_back keeps it:
  // core:path:default is first and core:tray:default last. A name here that is missing from
  // kGroups would leave a reference to a manifest that does not exist.
  for (const std::string_view group : kUmbrellaOrder) {
    // A reference is the group's key, a colon and the set name, so path gives core:path:default.
    // Using group_manifest_key here keeps its first part equal to the key the manifest was stored
    // under.
    umbrella.permissions.push_back(group_manifest_key(group).append(":").append(kDefaultSetName));
  }
  // The umbrella manifest gets no permissions of its own. It only leads to the group sets, so a
  // reader has to follow two steps, from core to core:event:default and from there to
  // allow-listen.
  GroupManifest core;
  core.default_set = std::move(umbrella);
  catalogue.emplace(std::string(kUmbrellaKey), std::move(core));
  return catalogue;
}

}  // namespace quillmere
