#pragma once
// The host side of page calls as the program assembles it, for the targets whose input ends
// up as a call: the access decision with the real event and channel-fetch groups (the other
// core groups echo the call's body), over a grant table that lets local pages, some labels
// and one remote origin through, so fuzzed calls reach the command handlers.
// One fixture per input: it keeps the listeners, parked bodies and scripts of that input only.
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "access/access_authority.h"
#include "access/access_catalogue.h"
#include "access/access_decision.h"
#include "access/call.h"
#include "access/command_group.h"
#include "access/grant_table.h"
#include "access/page_origin.h"
#include "bridge/channel_group.h"
#include "bridge/event_group.h"
#include "bridge/host_events.h"
#include "bridge/pending_body_store.h"
#include "bridge/webview_scripts.h"

namespace quillmere::fuzz {

// The host's invoke key in these targets; the seeds and dictionaries carry it.
inline constexpr std::string_view kFuzzInvokeKey = "QmFuzzInvokeKey0000A";

// The web views "main" and "side", recording every script started in them.
class RecordingWebviews : public WebviewScripts {
 public:
  bool evaluate(std::string_view webview_label, std::string script) override {
    if (webview_label != "main" && webview_label != "side") return false;
    scripts.emplace_back(webview_label, std::move(script));
    return true;
  }
  std::vector<std::string> webview_labels() const override { return {"main", "side"}; }

  std::vector<std::pair<std::string, std::string>> scripts;  // web view label, script
};

// Answers every command of its group with the call's own body, so large and binary answers
// take the parked-body path back to the page.
class EchoingGroup : public CommandGroup {
 public:
  bool handle(std::string_view, Call& call, const AccessResult&) override {
    if (const auto* bytes = std::get_if<Bytes>(&call.body)) {
      call.answer(Answer::ok_bytes(*bytes));
    } else {
      call.answer(Answer::ok_json(std::get<nlohmann::json>(call.body).dump(
          -1, ' ', false, nlohmann::json::error_handler_t::replace)));
    }
    return true;
  }
};

inline GrantTable fuzz_grant_table() {
  const auto local = [](std::vector<std::string> windows, std::vector<std::string> webviews) {
    return GrantEntry{.context = ExecutionContext::local(),
                      .window_labels = std::move(windows),
                      .webview_labels = std::move(webviews)};
  };
  GrantTable table;
  for (const char* command : {"listen", "unlisten", "emit", "emit_to"}) {
    table.allowed[std::string("plugin:event|") + command] = {local({"*"}, {})};
  }
  table.allowed["plugin:window|set_title"] = {local({"m[a-z]?n*"}, {}), local({}, {"[!x]*"})};
  table.allowed["plugin:app|version"] = {
      GrantEntry{.context = *ExecutionContext::remote("https://*.example.org/*")}};
  table.allowed["greet"] = {local({"*"}, {})};
  table.denied["plugin:window|close"] = {GrantEntry{.context = ExecutionContext::local()}};
  return table;
}

class PageCallFixture {
 public:
  PageCallFixture()
      : events_(webviews),
        decision_(std::string(kFuzzInvokeKey), authority(), schemes(), groups_, nullptr,
                  [this](std::string_view line) { errors_ << line; }) {
    for (const std::string_view name : kCoreGroupOrder) {
      std::shared_ptr<CommandGroup> group;
      if (name == kEventGroupName) {
        group = std::make_shared<EventGroup>(events_);
      } else {
        group = std::make_shared<EchoingGroup>();
      }
      (void)groups_.add(std::string(name), std::move(group));
    }
    (void)groups_.add(std::string(kChannelGroupName), std::make_shared<ChannelGroup>(store));
  }

  void handle_call(Call call) { decision_.handle_call(std::move(call)); }

  // Lines written about calls with a wrong invoke key.
  std::size_t mismatch_lines() const {
    const std::string text = errors_.str();
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
  }

  RecordingWebviews webviews;
  PendingBodyStore store;

 private:
  static const AccessAuthority& authority() {
    static const AccessAuthority instance(build_access_catalogue(), fuzz_grant_table());
    return instance;
  }
  static const AdditionalSchemeTable& schemes() {
    static const struct Schemes {
      Schemes() { table.add("assets"); }
      AdditionalSchemeTable table;
    } instance;
    return instance.table;
  }

  HostEvents events_;
  CommandRegistry groups_;
  std::ostringstream errors_;
  AccessDecision decision_;
};

}  // namespace quillmere::fuzz
