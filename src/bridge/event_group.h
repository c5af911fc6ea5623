#pragma once

#include <string>
#include <string_view>

#include "access/command_group.h"
#include "base/error.h"
#include "bridge/host_events.h"

namespace quillmere {

inline constexpr std::string_view kEventGroupName = "event";

// The `event` group: listen, unlisten, emit and emit_to.
class EventGroup : public CommandGroup {
 public:
  explicit EventGroup(HostEvents& events) : events_(events) {}
  bool handle(std::string_view command, Call& call, const AccessResult& access) override;

 private:
  // The answer's JSON text, or the failure text.
  Result<std::string> run(std::string_view command, const Call& call);

  HostEvents& events_;
};

}  // namespace quillmere
