#pragma once

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "access/access_decision.h"
#include "access/command_key.h"
#include "test_urls.h"

namespace quillmere::testing_decision {

inline constexpr char kHostKey[] = "Ab3dE5gH7jK9mN1pQ3sT";

// A command group that knows some command names, records what reaches it and answers with
// the command name, so that a test sees where a call went.
class RecordingGroup : public CommandGroup {
 public:
  explicit RecordingGroup(std::set<std::string, std::less<>> commands)
      : commands_(std::move(commands)) {}

  bool handle(std::string_view command_name, Call& call, const AccessResult& access) override {
    if (!commands_.contains(command_name)) return false;
    handled.emplace_back(command_name);
    results.push_back(access);
    call.answer(Answer::ok_json(nlohmann::json(command_name).dump()));
    return true;
  }

  std::vector<std::string> handled;
  std::vector<AccessResult> results;

 private:
  std::set<std::string, std::less<>> commands_;
};

class RecordingAppCommands : public AppCommandHandler {
 public:
  bool handle(Call& call, const AccessResult& access) override {
    if (call.command != "greet") return false;
    handled.push_back(call.command);
    results.push_back(access);
    call.answer(Answer::ok_json("\"hello\""));
    return true;
  }
  std::vector<std::string> handled;
  std::vector<AccessResult> results;
};

// What became of one call's answerer.
struct AnswerLog {
  std::vector<Answer> answers;
};

// The decision wired as the host wires it: the core groups in their order, then the
// channel-fetch group, each a recording fake.
struct DecisionHarness {
  explicit DecisionHarness(GrantTable table = build_grant_table(),
                           AppCommandHandler* app_commands = nullptr)
      : authority(build_access_catalogue(), std::move(table)),
        decision(kHostKey, authority, schemes, groups, app_commands,
                 [this](std::string_view line) { errors << line; }) {
    for (const std::string_view name : kCoreGroupOrder) {
      auto group = std::make_shared<RecordingGroup>(
          std::set<std::string, std::less<>>{"set_title", "version", "listen"});
      core[std::string(name)] = group;
      EXPECT_TRUE(groups.add(std::string(name), group));
    }
    channel = std::make_shared<RecordingGroup>(std::set<std::string, std::less<>>{"fetch"});
    EXPECT_TRUE(groups.add(std::string(kChannelGroupName), channel));
  }

  // Hands a call to the decision and returns what its answerer received.
  AnswerLog call(std::string key, const Url& url, std::string invoke_key = kHostKey,
                 std::string window = "main", std::string webview = "main") {
    auto log = std::make_shared<AnswerLog>();
    Call call;
    call.command = std::move(key);
    call.page_url = url;
    call.invoke_key = std::move(invoke_key);
    call.window_label = std::move(window);
    call.webview_label = std::move(webview);
    call.answerer = [log](Answer answer) { log->answers.push_back(std::move(answer)); };
    decision.handle_call(std::move(call));
    return *log;
  }

  AccessAuthority authority;
  AdditionalSchemeTable schemes;
  CommandRegistry groups;
  std::ostringstream errors;
  std::map<std::string, std::shared_ptr<RecordingGroup>> core;
  std::shared_ptr<RecordingGroup> channel;
  AccessDecision decision;
};

inline std::string error_json(const std::string& text) { return nlohmann::json(text).dump(); }

inline const Url& remote_page() {
  static const Url url = testing_urls::page_url("https", "results.example.org");
  return url;
}

inline const Url& local_page() {
  static const Url url = testing_urls::page_url("http", "shell.localhost");
  return url;
}

}  // namespace quillmere::testing_decision
