/*
 * Drives calls through the access decision and checks what each one leads to: silence for a wrong
 * invoke key, an error answer for a refused or unknown command, or a handler that runs and
 * answers. The harness supplies recording groups, a grant table and a captured error stream, so a
 * test can see both the answer and which group was reached. The order of the checks shows in the
 * results: the invoke key comes first, then the grants for the page's origin and labels, then the
 * lookup of the group and its command. The last test covers the registry that holds the groups.
 */
#include "access/access_decision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <ostream>
#include <string_view>
#include <thread>
#include <tuple>

#include "decision_harness.h"
#include "unit/case_names.h"

namespace quillmere {
namespace {

using namespace testing_decision;

// Picks the page the call comes from: local_page() or remote_page() of the harness.
enum class Origin { kLocal, kRemote };

// One call and its expected outcome; the window, webview and invoke key are left at the harness
// defaults.
struct OutcomeCase {
  // Becomes part of the gtest case name, so it has to be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  Origin origin;
  // The full command key as the page sends it. A group command has the form
  // "plugin:group|command"; anything without the "plugin:" prefix counts as an application
  // command.
  const char* key;
  // Empty: the call reaches the channel-fetch group; else the refusal text.
  const char* error;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(
      std::make_tuple(std::string_view(c.origin == Origin::kLocal ? "local" : "remote"),
                      std::string_view(c.key), std::string_view(c.error)));
}

// Each row runs with a fresh harness, so records of one case cannot show up in another.
class OutcomeTest : public testing::TestWithParam<OutcomeCase> {};

// With this program's empty grant table the answer depends only on origin and key form.
TEST_P(OutcomeTest, AnswersByOriginAndKeyForm) {
  // The parameter object belongs to gtest and outlives the test body, so a reference is enough.
  const OutcomeCase& c = GetParam();
  DecisionHarness harness;
  const AnswerLog log =
      harness.call(c.key, c.origin == Origin::kLocal ? local_page() : remote_page());
  // Exactly one answer per call, neither none nor two; it is asserted because the next line
  // indexes the list.
  ASSERT_EQ(log.answers.size(), 1u);
  const Answer& answer = log.answers[0];
  // Converted to std::string because the field is a char pointer, which would need a different
  // test for emptiness.
  if (std::string(c.error).empty()) {
    EXPECT_EQ(answer.kind, Answer::Kind::kJson);
    EXPECT_EQ(harness.channel->handled, std::vector<std::string>{"fetch"});
    ASSERT_EQ(harness.channel->results.size(), 1u);
    // The channel fetch gets through without any matching grant, so the handler receives an empty
    // result and not a list of entries.
    EXPECT_TRUE(harness.channel->results[0].empty());
  } else {
    EXPECT_EQ(answer.kind, Answer::Kind::kError);
    EXPECT_EQ(answer.json, error_json(c.error));
    EXPECT_TRUE(harness.channel->handled.empty());
  }
  // Holds for allowed and refused rows alike: no core group may be reached, since the grant table
  // is empty.
  for (const auto& [name, group] : harness.core) EXPECT_TRUE(group->handled.empty()) << name;
  // Refusals are told to the page but not logged; the error stream is used for a wrong invoke key.
  EXPECT_EQ(harness.errors.str(), "");
}

// The rows probe the edges of the key form. "plugin" lacks the colon and counts as an application
// command, so a local page gets "not found", while "plugin:" is already a group key and is refused
// by the ACL for both origins. The exemption for the channel fetch needs the exact key: a trailing
// space, other letter case or a second bar loses it. Refusals quote the whole key unchanged, so an
// empty one leaves two spaces in the message.
INSTANTIATE_TEST_SUITE_P(
    EmptyGrantTable, OutcomeTest,
    testing::Values(
        OutcomeCase{"RemoteChannelFetch", Origin::kRemote, "plugin:__SHELL_CHANNEL__|fetch", ""},
        OutcomeCase{"RemoteDragRegion", Origin::kRemote, "plugin:window|internal_toggle_maximize",
                    "Command plugin:window|internal_toggle_maximize not allowed by ACL"},
        OutcomeCase{"RemoteKnownGroupKnownCommand", Origin::kRemote, "plugin:app|version",
                    "Command plugin:app|version not allowed by ACL"},
        OutcomeCase{"RemoteEventListen", Origin::kRemote, "plugin:event|listen",
                    "Command plugin:event|listen not allowed by ACL"},
        OutcomeCase{"RemoteUnknownGroup", Origin::kRemote, "plugin:nosuch|thing",
                    "Command plugin:nosuch|thing not allowed by ACL"},
        OutcomeCase{"RemoteUnregisteredTray", Origin::kRemote, "plugin:tray|new",
                    "Command plugin:tray|new not allowed by ACL"},
        OutcomeCase{"RemoteAppCommand", Origin::kRemote, "greet",
                    "Command greet not allowed by ACL"},
        OutcomeCase{"RemoteSixCharsPlugin", Origin::kRemote, "plugin",
                    "Command plugin not allowed by ACL"},
        OutcomeCase{"LocalChannelFetch", Origin::kLocal, "plugin:__SHELL_CHANNEL__|fetch", ""},
        OutcomeCase{"LocalGroupCommand", Origin::kLocal, "plugin:window|start_dragging",
                    "Command plugin:window|start_dragging not allowed by ACL"},
        OutcomeCase{"LocalUnknownGroup", Origin::kLocal, "plugin:nosuch|thing",
                    "Command plugin:nosuch|thing not allowed by ACL"},
        OutcomeCase{"LocalAppCommand", Origin::kLocal, "greet", "Command greet not found"},
        OutcomeCase{"LocalSixCharsPlugin", Origin::kLocal, "plugin", "Command plugin not found"},
        OutcomeCase{"LocalEmptyKey", Origin::kLocal, "", "Command  not found"},
        OutcomeCase{"LocalSevenCharsPlugin", Origin::kLocal,
                    "plugin:", "Command plugin: not allowed by ACL"},
        OutcomeCase{"RemoteSevenCharsPlugin", Origin::kRemote,
                    "plugin:", "Command plugin: not allowed by ACL"},
        OutcomeCase{"LocalFetchWithTrailingSpace", Origin::kLocal,
                    "plugin:__SHELL_CHANNEL__|fetch ",
                    "Command plugin:__SHELL_CHANNEL__|fetch  not allowed by ACL"},
        OutcomeCase{"RemoteFetchOtherCase", Origin::kRemote, "plugin:__shell_channel__|fetch",
                    "Command plugin:__shell_channel__|fetch not allowed by ACL"},
        OutcomeCase{"RemoteFetchWithSecondBar", Origin::kRemote, "plugin:__SHELL_CHANNEL__|fetch|x",
                    "Command plugin:__SHELL_CHANNEL__|fetch|x not allowed by ACL"},
        OutcomeCase{"RemoteSecondBarQuotesWholeKey", Origin::kRemote,
                    "plugin:window|set_title|more text",
                    "Command plugin:window|set_title|more text not allowed by ACL"},
        OutcomeCase{"RemoteQuoteInKey", Origin::kRemote, "say \"hi\"\n",
                    "Command say \"hi\"\n not allowed by ACL"}),
    CaseNames(&OutcomeCase::name));

// The key check comes before everything else, so even the channel fetch, which needs no grant,
// must fail it. The page gets no answer at all, and the log line shows neither key.
TEST(AccessDecisionTest, WrongInvokeKeyGetsNoAnswerAndOneRedactedLine) {
  for (const Url* page : {&local_page(), &remote_page()}) {
    DecisionHarness harness;
    // A token to observe the lifetime of the answerer: the weak pointer expires when the last copy
    // of the callback is destroyed.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool answered = false;
    Call call;
    call.command = "plugin:__SHELL_CHANNEL__|fetch";
    call.page_url = *page;
    call.invoke_key = "ab3dE5gH7jK9mN1pQ3sT";  // differs from the host's only in letter case
    call.window_label = "main";
    call.webview_label = "main";
    // The token is moved into the callback, so the test keeps no strong reference of its own; with
    // one, the watch could never expire.
    call.answerer = [&answered, alive = std::move(alive)](Answer) { answered = true; };
    harness.decision.handle_call(std::move(call));

    EXPECT_FALSE(answered);
    EXPECT_TRUE(watch.expired()) << "the answerer must be released";
    // Compares the whole stream, so a second line or any trace of a key would fail.
    EXPECT_EQ(harness.errors.str(),
              "__SHELL_INVOKE_KEY__ expected [redacted] but received [redacted]\n");
    EXPECT_TRUE(harness.channel->handled.empty());
  }
}

// The same call with the right key would be answered with an ACL refusal, so an empty answer list
// shows that the key was what stopped it.
TEST(AccessDecisionTest, InvokeKeyIsComparedWholly) {
  DecisionHarness harness;
  const std::string host_key = kHostKey;
  // Covers an empty key, a prefix one character short, two keys with a character too many and one
  // of equal length. The appended NUL would pass a comparison that stops at the terminator, as C
  // string functions do.
  for (const std::string& wrong : {std::string(), host_key.substr(0, 19), host_key + " ",
                                   host_key + std::string(1, '\0'), std::string(20, 'x')}) {
    EXPECT_TRUE(harness.call("plugin:app|version", remote_page(), wrong).answers.empty());
  }
  const std::string errors = harness.errors.str();
  // One line for each of the five attempts.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 5);
  // Searches for the first six characters and not the whole key, so that a partly printed key is
  // found as well.
  EXPECT_EQ(errors.find(host_key.substr(0, 6)), std::string::npos) << "key leaked";
}

// The grant lets the call past the ACL, so the answer comes from the next stage: no group named
// "tray" is registered. The message names the group, not the command.
TEST(AccessDecisionTest, GroupMissingFromRegistryIsNotFound) {
  GrantTable table;
  table.allowed["plugin:tray|new"] = {
      GrantEntry{.context = ExecutionContext::local(), .window_labels = {"main"}}};
  DecisionHarness harness(std::move(table));
  const AnswerLog log = harness.call("plugin:tray|new", local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, error_json("plugin tray not found"));
}

// Grants are looked up by the whole key, second bar included, but the group is asked for the part
// between the first and second bar. The message therefore says "no_such_command" and drops
// "extra".
TEST(AccessDecisionTest, CommandUnknownToItsGroupIsNotFoundByName) {
  GrantTable table;
  table.allowed["plugin:window|no_such_command|extra"] = {
      GrantEntry{.context = ExecutionContext::local(), .window_labels = {"main"}}};
  DecisionHarness harness(std::move(table));
  const AnswerLog log = harness.call("plugin:window|no_such_command|extra", local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, error_json("Command no_such_command not found"));
}

// The full way of an allowed call: the group gets the bare command name and the grant entries that
// matched, and its own answer goes back to the page.
TEST(AccessDecisionTest, AllowedGroupCallReachesItsGroupWithNameAndResult) {
  GrantTable table;
  table.allowed["plugin:window|set_title|more"] = {
      GrantEntry{.context = ExecutionContext::local(), .window_labels = {"main"}, .scope_id = 7}};
  DecisionHarness harness(std::move(table));
  const AnswerLog log = harness.call("plugin:window|set_title|more", local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, "\"set_title\"");
  const RecordingGroup& window = *harness.core.at("window");
  EXPECT_EQ(window.handled, std::vector<std::string>{"set_title"});
  // The scope id 7 is an arbitrary mark that shows the entry handed over is the one from the
  // table. The count is asserted first because the entry is then indexed.
  ASSERT_EQ(window.results.at(0).size(), 1u);
  EXPECT_EQ(window.results[0][0]->scope_id, 7u);
}

// Without an application manifest a local page may call application commands with no grant, so the
// handler sees an empty result. A remote page is refused even for a command that exists.
TEST(AccessDecisionTest, ApplicationCommandsFromLocalPages) {
  RecordingAppCommands app;
  DecisionHarness harness(build_grant_table(), &app);
  AnswerLog log = harness.call("greet", local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, "\"hello\"");
  ASSERT_EQ(app.results.size(), 1u);
  EXPECT_TRUE(app.results[0].empty());

  log = harness.call("farewell", local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, error_json("Command farewell not found"));

  log = harness.call("greet", remote_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, error_json("Command greet not allowed by ACL"));
  // Still one after three calls: "farewell" was not handled and the remote "greet" never reached
  // the application.
  EXPECT_EQ(app.handled.size(), 1u);
}

// Once the table says there is an application manifest, being local is no longer enough. The grant
// here names the webview "side", so the same command fails from the default webview and succeeds
// from that one.
TEST(AccessDecisionTest, ApplicationManifestRequiresGrantsFromLocalPagesToo) {
  RecordingAppCommands app;
  GrantTable table;
  table.has_app_manifest = true;
  table.allowed["greet"] = {
      GrantEntry{.context = ExecutionContext::local(), .webview_labels = {"side"}}};
  DecisionHarness harness(std::move(table), &app);
  AnswerLog log = harness.call("greet", local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, error_json("Command greet not allowed by ACL"));

  // The last two arguments are the window label and the webview label.
  log = harness.call("greet", local_page(), kHostKey, "main", "side");
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, "\"hello\"");
}

// A deny entry for this very key must have no effect, since channel fetches bypass the grant table
// altogether.
TEST(AccessDecisionTest, ChannelFetchIsExemptEvenWhenDenied) {
  GrantTable table;
  table.denied[std::string(kChannelFetchKey)] = {GrantEntry{.context = ExecutionContext::local()}};
  DecisionHarness harness(std::move(table));
  const AnswerLog log = harness.call(std::string(kChannelFetchKey), local_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(harness.channel->handled, std::vector<std::string>{"fetch"});
}

// A group that, while handling, looks the grants up again from another thread: if the
// decision still held the authority's lock, that lookup could not finish.
class LookupAgainGroup : public CommandGroup {
 public:
  // Keeps a reference, so the authority has to outlive the group and its lookup thread.
  explicit LookupAgainGroup(const AccessAuthority& authority) : authority_(authority) {}
  bool handle(std::string_view, Call& call, const AccessResult&) override {
    // The result of the lookup does not matter, just that it returns: resolve_access cannot finish
    // while another thread holds the lock.
    std::packaged_task<bool()> lookup([this] {
      return authority_.resolve_access("plugin:app|version", "main", "main", PageOrigin::local())
          .has_value();
    });
    // Taken before the task is moved into the thread. The future of a packaged_task does not block
    // in its destructor, unlike one from std::async, so a blocked lookup leads to a failed check
    // and not to a hang.
    auto done = lookup.get_future();
    lookup_thread = std::thread(std::move(lookup));
    // Waits at most five seconds; a timeout records false and lets the decision return, which
    // would release a lock it held.
    lookup_finished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    call.answer(Answer::ok_json("null"));
    return true;
  }
  bool lookup_finished = false;
  // A member, because destroying a thread that is still joinable ends the program.
  std::thread lookup_thread;  // joined by the test, after the decision has returned

 private:
  const AccessAuthority& authority_;
};

// Uses the channel fetch key because it reaches a handler from any page without a grant. The
// decision is built by hand so that its registry contains the probing group, while authority and
// schemes come from the harness.
TEST(AccessDecisionTest, HandlersRunWithoutTheAuthorityLock) {
  DecisionHarness harness;
  CommandRegistry groups;
  auto group = std::make_shared<LookupAgainGroup>(harness.authority);
  ASSERT_TRUE(groups.add(std::string(kChannelGroupName), group));
  AccessDecision decision(kHostKey, harness.authority, harness.schemes, groups, nullptr,
                          [&harness](std::string_view line) { harness.errors << line; });
  Call call;
  call.command = std::string(kChannelFetchKey);
  call.page_url = remote_page();
  call.invoke_key = kHostKey;
  decision.handle_call(std::move(call));
  // Joined after handle_call has returned, when a lock held during the call is gone, so the join
  // finishes even if the check is about to fail.
  group->lookup_thread.join();
  EXPECT_TRUE(group->lookup_finished);
}

// The two refusal texts tell the origins apart: "not allowed by ACL" for a remote page, "not
// found" for a local one. The scheme is added after the first call, so the decision must consult
// the list anew on each call.
TEST(AccessDecisionTest, AdditionalSchemeMakesAPageLocal) {
  DecisionHarness harness;
  const Url page = testing_urls::page_url("https", "assets.localhost");
  AnswerLog log = harness.call("greet", page);
  EXPECT_EQ(log.answers.at(0).json, error_json("Command greet not allowed by ACL"));
  harness.schemes.add("assets");
  log = harness.call("greet", page);
  EXPECT_EQ(log.answers.at(0).json, error_json("Command greet not found"));
}

// The byte 0xFF cannot occur in UTF-8. It must come back as U+FFFD, encoded as EF BF BD, so that
// the JSON answer remains valid text.
TEST(AccessDecisionTest, KeysThatAreNotUtf8AreStillAnswered) {
  DecisionHarness harness;
  const AnswerLog log = harness.call("plugin:app|\xFF", remote_page());
  ASSERT_EQ(log.answers.size(), 1u);
  EXPECT_EQ(log.answers[0].json, error_json("Command plugin:app|\xEF\xBF\xBD not allowed by ACL"));
}

// Every thread uses keys of its own, such as "plugin:app|c2_17", so an answer that reached the
// wrong call would quote a foreign key and not be counted.
TEST(AccessDecisionTest, ConcurrentCallsEachGetTheirOwnOutcome) {
  DecisionHarness harness;
  constexpr int kThreads = 4;
  constexpr int kCallsPerThread = 200;
  std::vector<std::thread> threads;
  // One slot per thread, sized before the threads start, so the counters need no lock.
  std::vector<int> refused(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&harness, &refused, t] {
      for (int i = 0; i < kCallsPerThread; ++i) {
        const std::string key = "plugin:app|c" + std::to_string(t) + "_" + std::to_string(i);
        const AnswerLog log = harness.call(key, remote_page());
        if (log.answers.size() == 1 &&
            log.answers[0].json == error_json("Command " + key + " not allowed by ACL")) {
          ++refused[t];
        }
        // Each iteration also sends a wrong key, so the error stream is written by all threads at
        // once.
        EXPECT_TRUE(harness.call(key, remote_page(), "wrong").answers.empty());
      }
    });
  }
  // All threads are joined before the counters and the error stream are read.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(refused[t], kCallsPerThread);
  std::istringstream lines(harness.errors.str());
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Lines that ran into each other would break this comparison; together with the count of 4 *
    // 200 = 800 it shows that no line was lost or torn.
    ASSERT_EQ(line, "__SHELL_INVOKE_KEY__ expected [redacted] but received [redacted]");
  }
  EXPECT_EQ(count, kThreads * kCallsPerThread);
}

// add() reports failure by its return value and leaves the registry as it was.
TEST(CommandRegistryTest, KeepsRegistrationOrderAndRejectsDuplicates) {
  CommandRegistry registry;
  // The same group object serves every name, which shows that duplicates are judged by name and
  // not by object.
  auto group = std::make_shared<RecordingGroup>(std::set<std::string, std::less<>>{});
  for (const std::string_view name : kCoreGroupOrder) {
    EXPECT_TRUE(registry.add(std::string(name), group));
  }
  EXPECT_TRUE(registry.add(std::string(kChannelGroupName), group));
  EXPECT_FALSE(registry.add("window", group));
  // The name "tray" is still free, so the null group is what makes this fail; the lookup at the
  // end confirms that nothing was stored.
  EXPECT_FALSE(registry.add("tray", nullptr));
  // The order of registration, not alphabetical order, and the rejected second "window" has not
  // moved the first.
  EXPECT_EQ(registry.names(),
            (std::vector<std::string_view>{"path", "event", "window", "webview", "app", "resources",
                                           "image", "menu", "__SHELL_CHANNEL__"}));
  EXPECT_EQ(registry.find("image"), group.get());
  EXPECT_EQ(registry.find("tray"), nullptr);
}

}  // namespace
}  // namespace quillmere
