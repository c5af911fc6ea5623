#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "access/call.h"

namespace quillmere {

struct GrantEntry;

// The grant entries that allowed a call, in their stored order; empty when the call needed
// none (the channel fetch, or an application command from a local page).
using AccessResult = std::vector<const GrantEntry*>;

// A named group of host commands ("plugin:<group>|<command>").
class CommandGroup {
 public:
  virtual ~CommandGroup() = default;
  // Runs `command` (the text after the first '|') and answers through `call`. Returns false,
  // leaving the call unanswered, when the group has no command of that name.
  virtual bool handle(std::string_view command, Call& call, const AccessResult& access) = 0;
};

// The application's own commands (keys without "plugin:").
class AppCommandHandler {
 public:
  virtual ~AppCommandHandler() = default;
  // Runs the command named by the whole key of `call` and answers through it. Returns false,
  // leaving the call unanswered, when there is no such command.
  virtual bool handle(Call& call, const AccessResult& access) = 0;
};

// The core command groups in the order the host registers them; the channel-fetch group
// comes after them.
inline constexpr std::array<std::string_view, 8> kCoreGroupOrder = {
    "path", "event", "window", "webview", "app", "resources", "image", "menu"};
inline constexpr std::string_view kChannelGroupName = "__SHELL_CHANNEL__";

// Command groups by name, in registration order. Filled by the host at start-up, before
// the first call, and only read after that.
class CommandRegistry {
 public:
  // False, and nothing added, for a null group or a name already registered.
  [[nodiscard]] bool add(std::string name, std::shared_ptr<CommandGroup> group);
  CommandGroup* find(std::string_view name) const;
  // Kept for the tests: they check the registration order with it.
  std::vector<std::string_view> names() const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<CommandGroup>>> groups_;
};

}  // namespace quillmere
