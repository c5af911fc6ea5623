#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "access/access_authority.h"
#include "access/call.h"

namespace quillmere {

// The core command groups in the order the host registers them; the channel-fetch group
// comes after them.
inline constexpr std::array<std::string_view, 8> kCoreGroupOrder = {
    "path", "event", "window", "webview", "app", "resources", "image", "menu"};
inline constexpr std::string_view kChannelGroupName = "__SHELL_CHANNEL__";

// The handler of one command group ("plugin:<group>|<command>").
class CommandGroup {
 public:
  virtual ~CommandGroup() = default;
  // Runs `command_name` for `call`, which has passed the access decision with `access`, and
  // answers it through Call::answer, now or later. Returns false, leaving `call` untouched,
  // when the group has no command of that name; the decision then answers the call.
  virtual bool handle(std::string_view command_name, Call&& call, AccessResult access) = 0;
};

// The application's own commands (keys without "plugin:").
class AppCommandHandler {
 public:
  virtual ~AppCommandHandler() = default;
  // As CommandGroup::handle, for the whole command key of `call`.
  virtual bool handle(Call&& call, AccessResult access) = 0;
};

// Command groups by name, in registration order. Filled by the host at start-up, before
// the first call, and only read after that.
class CommandRegistry {
 public:
  // False, and nothing added, for a null group or a name already registered.
  [[nodiscard]] bool add(std::string name, std::shared_ptr<CommandGroup> group);
  CommandGroup* find(std::string_view name) const;
  std::vector<std::string_view> names() const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<CommandGroup>>> groups_;
};

}  // namespace quillmere
