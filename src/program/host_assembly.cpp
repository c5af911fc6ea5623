/*
 * Connects the settings, the definition and the bridge objects into one host. Calls from the ipc
 * scheme and from posted messages both end in the same access decision, which looks to one command
 * registry. The bridge adapter exists early because the event object needs it, but it receives its
 * partners last, through connect.
 */
#include "program/host_assembly.h"

#include <cstdio>
#include <utility>

#include "bridge/channel_group.h"
#include "bridge/event_group.h"
#include "bridge/invoke_key.h"
#include "program/core_groups.h"

namespace quillmere {

namespace {

// Inside the loop only "event" gets a working group; the other listed names get the refusing one.
// The channel group follows under its own name.
CommandRegistry core_command_groups(HostEvents& events, PendingBodyStore& pending_bodies) {
  CommandRegistry groups;
  for (const std::string_view name : kCoreGroupOrder) {
    std::shared_ptr<CommandGroup> group;
    if (name == "event") {
      group = std::make_shared<EventGroup>(events);
    } else {
      group = std::make_shared<UnbuiltCommandGroup>();
    }
    (void)groups.add(std::string(name), std::move(group));
  }
  (void)groups.add(std::string(kChannelGroupName), std::make_shared<ChannelGroup>(pending_bodies));
  return groups;
}

}  // namespace

Result<HostSettings> build_host_settings() {
  auto invoke_key = make_invoke_key();
  if (!invoke_key) return fail(std::move(invoke_key.error()));
  return HostSettings{std::move(*invoke_key)};
}

void write_to_stderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Members initialise in declaration order, so events_ and pending_bodies_ exist before groups_ is
// built from them. definition_.content is dereferenced here and must not be null.
AssembledHost::AssembledHost(HostSettings settings, AppDefinition definition,
                             std::vector<std::string> arguments,
                             std::function<void(std::string_view)> write_error_line)
    : settings_(std::move(settings)),
      definition_(std::move(definition)),
      arguments_(std::move(arguments)),
      groups_(core_command_groups(events_, pending_bodies_)),
      decision_(settings_.invoke_key, definition_.access, additional_schemes_, groups_, nullptr,
                std::move(write_error_line)),
      ipc_([this](Call call) { decision_.handle_call(std::move(call)); }),
      post_message_(adapter_, pending_bodies_,
                    [this](Call call) { decision_.handle_call(std::move(call)); }),
      content_(*definition_.content, definition_.security) {
  // Waits for the body because it passes addresses of members, all constructed by now.
  adapter_.connect({settings_.invoke_key, definition_.security.freeze_prototype, &events_, &ipc_,
                    &post_message_, &content_, &definition_.security});
}

}  // namespace quillmere
