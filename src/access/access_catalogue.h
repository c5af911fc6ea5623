#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillmere {

// Scope values that a permission allows and denies.
struct PermissionScope {
  std::optional<std::vector<nlohmann::json>> allow;
  std::optional<std::vector<nlohmann::json>> deny;
};

// One entry of a group manifest.
struct Permission {
  std::string identifier;
  std::vector<std::string> allowed_commands;  // command names, not keys
  std::vector<std::string> denied_commands;
  std::optional<PermissionScope> scope;
  std::optional<std::vector<std::string>> platforms;  // absent: applies everywhere
  std::optional<std::uint64_t> version;
  std::optional<std::string> description;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions;  // identifiers, or full set names in the umbrella set
};

// Maps keep their keys in ascending byte order (std::less over std::string compares as
// unsigned bytes).
struct GroupManifest {
  std::optional<PermissionSet> default_set;
  std::map<std::string, Permission, std::less<>> permissions;
  std::map<std::string, PermissionSet, std::less<>> permission_sets;
  std::optional<nlohmann::json> global_scope_schema;
};

// Manifest key ("core", "core:<group>") to manifest.
using AccessCatalogue = std::map<std::string, GroupManifest, std::less<>>;

// The permission identifier of a command: `prefix` ("allow-" or "deny-") and the command
// name with every '_' written as '-'.
std::string permission_identifier(std::string_view prefix, std::string_view command_name);

// This program's catalogue: a manifest per core command group with the allow- and deny-
// permission of each command, and the umbrella manifest "core".
AccessCatalogue build_access_catalogue();

}  // namespace quillmere
