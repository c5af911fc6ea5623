#pragma once

#include <string_view>

#include "access/command_group.h"
#include "bridge/pending_body_store.h"

namespace quillmere {

inline constexpr std::string_view kChannelFetchCommand = "plugin:__SHELL_CHANNEL__|fetch";

// The channel-fetch command: hands the page a body parked in its web view's store.
class ChannelGroup : public CommandGroup {
 public:
  explicit ChannelGroup(PendingBodyStore& store) : store_(store) {}
  bool handle(std::string_view command, Call& call, const AccessResult& access) override;

 private:
  PendingBodyStore& store_;
};

}  // namespace quillmere
