#include "program/host_assembly.h"

#include <utility>

#include "program/core_groups.h"
#include "app/window_origin.h"
#include "base/url/url.h"
#include "bridge/channel_group.h"
#include "bridge/event_group.h"
#include "bridge/invoke_key.h"

namespace quillmere {

namespace {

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

AssembledHost::AssembledHost(HostSettings settings, AppDefinition definition,
                             std::vector<std::string> arguments, std::ostream& error_output)
    : settings_(std::move(settings)),
      definition_(std::move(definition)),
      arguments_(std::move(arguments)),
      groups_(core_command_groups(events_, pending_bodies_)),
      decision_(settings_.invoke_key, definition_.access, additional_schemes_, groups_, nullptr,
                error_output),
      ipc_([this](Call call) { decision_.handle_call(std::move(call)); }),
      post_message_(adapter_, pending_bodies_,
                    [this](Call call) { decision_.handle_call(std::move(call)); }),
      content_(*definition_.content, definition_.security) {
  adapter_.connect({settings_.invoke_key, definition_.security.freeze_prototype, &events_, &ipc_,
                    &post_message_,
                    [this](const WebviewIdentity& webview, const HttpRequest& request) {
                      return serve_local_content(webview, request);
                    }});
}

HttpResponse AssembledHost::serve_local_content(const WebviewIdentity& webview,
                                                const HttpRequest& request) {
  std::lock_guard guard(local_handlers_lock_);
  auto handler = local_handlers_.find(webview.webview_label);
  if (handler == local_handlers_.end()) {
    // The window origin is the start address's, fixed when the web view was prepared.
    const auto start = parse_url(webview.start_address);
    std::string origin = start ? window_origin(*start, webview.use_https_scheme) : "null";
    handler =
        local_handlers_
            .try_emplace(webview.webview_label, content_, definition_.security, std::move(origin))
            .first;
  }
  return handler->second.handle(request);
}

}  // namespace quillmere
