/*
 * Checks how answers travel from the host to a page's callback. AnswerChannel writes a script that
 * carries a small body directly; a large one it leaves in PendingBodyStore, and the script makes
 * the page fetch it by id. ChannelGroup answers that fetch by taking the body out of the store for
 * the webview that asks. The tests compare the generated scripts as exact text, with
 * RecordingWebviews keeping them instead of running them.
 */
#include "bridge/answer_channel.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "bridge/channel_group.h"
#include "recording_webviews.h"

namespace quillmere {
namespace {

using testing::RecordingWebviews;

// Ids count up from 0 separately for each webview label, and taking a body does not free its id:
// after 0 is taken the next put gives 2. Id 1 exists for "main" but not for "other", so a take
// under the wrong label finds nothing. At the end ids 1 and 2 are left.
TEST(PendingBodyStore, CountsIdsPerWebviewAndSkipsLiveOnes) {
  PendingBodyStore store;
  EXPECT_EQ(store.put("main", PendingBody::from_json("1")), 0u);
  EXPECT_EQ(store.put("main", PendingBody::from_json("2")), 1u);
  EXPECT_EQ(store.put("other", PendingBody::from_json("3")), 0u);
  EXPECT_EQ(store.take("main", 0)->json, "1");
  EXPECT_FALSE(store.take("main", 0));
  EXPECT_FALSE(store.take("other", 1));
  EXPECT_EQ(store.put("main", PendingBody::from_json("4")), 2u);
  EXPECT_EQ(store.size("main"), 2u);
}

// The id is a decimal number of 32 bits, so 4294967295 is the last one accepted. A leading plus is
// allowed; a minus sign or a space on either side is not.
TEST(ChannelReference, ReadsTheId) {
  EXPECT_EQ(parse_channel_reference("__CHANNEL__:0"), 0u);
  EXPECT_EQ(parse_channel_reference("__CHANNEL__:4294967295"), 4294967295u);
  EXPECT_EQ(parse_channel_reference("__CHANNEL__:+7"), 7u);
  for (const char* bad : {"__CHANNEL__:", "__CHANNEL__:x", "__CHANNEL__:4294967296",
                          "__CHANNEL__:-1", "__CHANNEL__: 1", "channel:1", "__CHANNEL__:1 "}) {
    const auto result = parse_channel_reference(bad);
    ASSERT_FALSE(result) << bad;
    EXPECT_EQ(result.error().message, "invalid channel value `" + std::string(bad) +
                                          "`, expected a string in the `__CHANNEL__:ID` format");
  }
}

TEST(AnswerChannel, PlainKindThresholds) {
  RecordingWebviews webviews;
  PendingBodyStore store;
  AnswerChannel channel(AnswerChannel::Kind::kPlain, 9, "main", webviews, store);

  // JSON of 8191 characters is still written into the script, and from 8192 on it goes through the
  // store. For bytes the store takes over at 1024, as a byte costs several characters when written
  // out as a number.
  channel.send_json(std::string(8191, '1'));
  EXPECT_EQ(webviews.evaluations.back().script,
            "window.__SHELL_INTERNALS__.runCallback(9, " + std::string(8191, '1') + ")");
  channel.send_json(std::string(8192, '1'));
  EXPECT_EQ(webviews.evaluations.back().script,
            "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: "
            "{ 'Shell-Channel-Id': '0' } }).then((response) => "
            "window.__SHELL_INTERNALS__.runCallback(9, response)).catch(console.error)");
  channel.send_bytes({1, 2});
  EXPECT_EQ(webviews.evaluations.back().script,
            "window.__SHELL_INTERNALS__.runCallback(9, new Uint8Array([1,2]).buffer)");
  channel.send_bytes(Bytes(1024, 0));
  EXPECT_NE(webviews.evaluations.back().script.find("'Shell-Channel-Id': '1'"), std::string::npos);
  // One JSON body and one byte body are waiting. They share one run of ids, which is why the
  // second was given '1'.
  EXPECT_EQ(store.size("main"), 2u);
}

// An ordered channel numbers its messages from 0, and the end notice takes the next number. The
// third message is 9002 characters and goes through the store, so it may reach the callback after
// the end notice has; the index still tells the page where it belongs.
TEST(AnswerChannel, OrderedKindNumbersItsMessagesAndEnds) {
  RecordingWebviews webviews;
  PendingBodyStore store;
  AnswerChannel channel(AnswerChannel::Kind::kOrdered, 3, "main", webviews, store);
  channel.send_json("\"a\"");
  channel.send_bytes({5});
  channel.send_json("[" + std::string(9000, '0') + "]");
  channel.close();
  ASSERT_EQ(webviews.evaluations.size(), 4u);
  EXPECT_EQ(webviews.evaluations[0].script,
            "window.__SHELL_INTERNALS__.runCallback(3, { message: \"a\", index: 0 })");
  EXPECT_EQ(webviews.evaluations[1].script,
            "window.__SHELL_INTERNALS__.runCallback(3, { message: new Uint8Array([5]).buffer, "
            "index: 1 })");
  EXPECT_EQ(webviews.evaluations[2].script,
            "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: "
            "{ 'Shell-Channel-Id': '0' } }).then((response) => "
            "window.__SHELL_INTERNALS__.runCallback(3, { message: response, index: 2 }))"
            ".catch(console.error)");
  EXPECT_EQ(webviews.evaluations[3].script,
            "window.__SHELL_INTERNALS__.runCallback(3, { end: true, index: 3 })");
}

TEST(AnswerChannel, ConcurrentSendersNeverShareAnIndex) {
  class Counting : public WebviewScripts {
   public:
    bool evaluate(std::string_view, std::string script) override {
      // Four threads send at once, so the set is guarded here rather than relying on the channel
      // to call evaluate from one thread at a time.
      std::lock_guard lock(mutex);
      scripts.insert(std::move(script));
      return true;
    }
    std::vector<std::string> webview_labels() const override { return {"main"}; }
    std::mutex mutex;
    // Two sends given the same index would produce identical scripts, and a set would merge them,
    // so its size counts the distinct indices.
    std::set<std::string> scripts;
  } webviews;
  PendingBodyStore store;
  AnswerChannel channel(AnswerChannel::Kind::kOrdered, 1, "main", webviews, store);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) channel.send_json("0");
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(webviews.scripts.size(), 1000u);  // every index distinct
  EXPECT_TRUE(webviews.scripts.contains(
      "window.__SHELL_INTERNALS__.runCallback(1, { message: 0, index: 999 })"));
}

// Without an id the header is left out altogether, which is a different case from a header with an
// empty value.
Call fetch_call(std::optional<std::string> id, std::string webview = "main") {
  Call call;
  call.command = std::string(kChannelFetchCommand);
  call.webview_label = std::move(webview);
  if (id) call.headers.emplace_back("Shell-Channel-Id", *id);
  return call;
}

std::optional<Answer> run_fetch(ChannelGroup& group, Call call, std::string_view command = "fetch",
                                bool* handled = nullptr) {
  std::optional<Answer> answer;
  // The answerer writes to a local by reference, so this helper works only while the group answers
  // before handle returns. An empty result means that no answer was given.
  call.answerer = [&](Answer a) { answer = std::move(a); };
  const bool h = group.handle(command, call, {});
  if (handled) *handled = h;
  return answer;
}

TEST(ChannelGroup, AnswersMissingOrInvalidIds) {
  PendingBodyStore store;
  ChannelGroup group(store);
  const std::optional<std::string> bad[] = {std::nullopt, "",   "x",       "4294967296",
                                            "-1",         "1 ", "\xC3\xA9"};
  for (const auto& id : bad) {
    const auto answer = run_fetch(group, fetch_call(id));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, Answer::Kind::kError);
    // Malformed ids get the same text as a missing header. An error travels as JSON, hence the
    // quotes inside the expected string.
    EXPECT_EQ(answer->json, "\"missing channel id header\"") << id.value_or("(none)");
  }
}

TEST(ChannelGroup, FetchesOnceFromTheCallingWebview) {
  PendingBodyStore store;
  ChannelGroup group(store);
  EXPECT_EQ(run_fetch(group, fetch_call("7"))->json, "\"data not found\"");
  store.put("main", PendingBody::from_json("{\"big\":1}"));
  store.put("main", PendingBody::from_bytes({1, 2}));
  // Body 0 belongs to "main", so a fetch from "other" misses it and leaves it in place for the
  // fetch that follows.
  EXPECT_EQ(run_fetch(group, fetch_call("0", "other"))->json, "\"data not found\"");
  const auto json = run_fetch(group, fetch_call("+0"));
  EXPECT_EQ(json->kind, Answer::Kind::kJson);
  EXPECT_EQ(json->json, "{\"big\":1}");
  // The first fetch took the body out of the store, so the same id now finds nothing.
  EXPECT_EQ(run_fetch(group, fetch_call("0"))->json, "\"data not found\"");
  const auto bytes = run_fetch(group, fetch_call("1"));
  EXPECT_EQ(bytes->kind, Answer::Kind::kBytes);
  EXPECT_EQ(bytes->bytes, (Bytes{1, 2}));
}

TEST(ChannelGroup, HandlesOnlyFetch) {
  PendingBodyStore store;
  ChannelGroup group(store);
  // Starts as true so that the false below has to come from handle.
  bool handled = true;
  EXPECT_FALSE(run_fetch(group, fetch_call("0"), "other", &handled));
  EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace quillmere
