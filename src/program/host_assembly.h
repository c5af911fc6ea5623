#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "access/access_decision.h"
#include "access/command_group.h"
#include "access/page_origin.h"
#include "app/app_definition.h"
#include "app/content_lookup.h"
#include "base/error.h"
#include "bridge/host_events.h"
#include "bridge/ipc_scheme.h"
#include "bridge/pending_body_store.h"
#include "bridge/post_message.h"
#include "host/bridge_adapter.h"

namespace quillmere {

// Built before the definition: the run's invoke key (which the bridge scripts carry) and the
// host's additions, of which this program has none: no application commands, no extra
// command groups, no additional schemes, no menu, no set-up work.
struct HostSettings {
  std::string invoke_key;
};

Result<HostSettings> build_host_settings();

// Writes `line` to the standard error stream at once.
void write_to_stderr(std::string_view line);

// The host's shared state, assembled from the settings and the definition: the access
// decision with its command groups, the page bridge's objects and the local content. Its
// parts refer to each other, so it stays where it was made.
class AssembledHost {
 public:
  AssembledHost(HostSettings settings, AppDefinition definition, std::vector<std::string> arguments,
                std::function<void(std::string_view line)> write_error_line = write_to_stderr);
  AssembledHost(const AssembledHost&) = delete;
  AssembledHost& operator=(const AssembledHost&) = delete;

  const AppDefinition& definition() const { return definition_; }
  BridgeAdapter& bridge() { return adapter_; }

 private:
  HostSettings settings_;
  AppDefinition definition_;
  std::vector<std::string> arguments_;  // captured, never read: the program has no options
  AdditionalSchemeTable additional_schemes_;
  BridgeAdapter adapter_;
  HostEvents events_{adapter_};
  PendingBodyStore pending_bodies_;
  CommandRegistry groups_;
  AccessDecision decision_;
  IpcSchemeHandler ipc_;
  PostMessageHandler post_message_;
  ContentLookup content_;
};

}  // namespace quillmere
