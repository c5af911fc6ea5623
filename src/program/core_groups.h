#pragma once

#include <string_view>

#include "access/command_group.h"

namespace quillmere {

// A core command group whose commands are listed in the access catalogue but not built here:
// no grant lets a page reach them, so the access decision refuses every call before dispatch.
// Should one ever get through, it is answered "Command <name> not found".
class UnbuiltCommandGroup : public CommandGroup {
 public:
  bool handle(std::string_view, Call&, const AccessResult&) override { return false; }
};

}  // namespace quillmere
