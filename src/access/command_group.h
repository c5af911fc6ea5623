#pragma once

#include <string_view>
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

}  // namespace quillmere
