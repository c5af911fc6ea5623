#pragma once

#include <string_view>

namespace quillmere {

// The channel-data fetch: the one command key that is never checked against the grants.
inline constexpr std::string_view kChannelFetchKey = "plugin:__SHELL_CHANNEL__|fetch";

// A command key split into its parts. Group and command view into the key.
struct CommandKeyParts {
  bool is_group_command = false;  // "plugin:<group>|<command>"; else an application command
  std::string_view group;
  std::string_view command;
};

// "plugin:" then the group up to the first '|' (or the end), then the command up to the
// next '|' (or the end). Any other key names an application command.
CommandKeyParts split_command_key(std::string_view key);

}  // namespace quillmere
