#include "bridge/post_message.h"

#include <gtest/gtest.h>

#include <optional>

#include "bridge/channel_group.h"
#include "recording_webviews.h"

namespace quillmere {
namespace {

using testing::RecordingWebviews;

// The two callback numbers differ, 11 for success and 22 for failure, so a script shows which one
// was chosen. `blocked` becomes customProtocolIpcBlocked, which keeps even large answers out of
// the store.
std::string message(std::string_view cmd, bool blocked) {
  nlohmann::json m = {
      {"cmd", cmd},
      {"callback", 11},
      {"error", 22},
      {"payload", {{"a", 1}}},
      {"options", {{"headers", {{"X-One", "1"}}}, {"customProtocolIpcBlocked", blocked}}},
      {"__SHELL_INVOKE_KEY__", "key"}};
  return m.dump();
}

class PostMessageTest : public ::testing::Test {
 protected:
  // Posts `text` and answers the call with `answer` (when given).
  void post(const std::string& text, std::optional<Answer> answer = std::nullopt) {
    PostMessageHandler handler(webviews_, store_, [&](Call call) {
      // Answered before the move below, which leaves `call` unfit for use. Without an answer the
      // call is only kept for inspection.
      if (answer) call.answer(*answer);
      calls_.push_back(std::move(call));
    });
    Url page;
    page.href = "https://results.example.org/?desktop=1";
    page.scheme = "https";
    handler.handle(text, page, WebviewRef{"main", "main"});
  }

  std::string only_script() {
    // A wrong count is reported without ending the test, so the empty case needs its own return:
    // back() on an empty vector is undefined.
    EXPECT_EQ(webviews_.evaluations.size(), 1u);
    return webviews_.evaluations.empty() ? "" : webviews_.evaluations.back().script;
  }

  RecordingWebviews webviews_;
  PendingBodyStore store_;
  std::vector<Call> calls_;
};

TEST_F(PostMessageTest, HandsTheCallOn) {
  post(message("plugin:app|version", true));
  ASSERT_EQ(calls_.size(), 1u);
  const Call& call = calls_[0];
  EXPECT_EQ(call.command, "plugin:app|version");
  EXPECT_EQ(call.callback, 11u);
  EXPECT_EQ(call.error, 22u);
  EXPECT_EQ(call.invoke_key, "key");
  EXPECT_EQ(call.page_url.href, "https://results.example.org/?desktop=1");
  EXPECT_EQ(std::get<nlohmann::json>(call.body), (nlohmann::json{{"a", 1}}));
  EXPECT_EQ(call.headers, (HeaderList{{"X-One", "1"}}));
  EXPECT_EQ(call.webview_label, "main");
  EXPECT_TRUE(webviews_.evaluations.empty());
}

TEST_F(PostMessageTest, FailuresGoToTheErrorCallback) {
  post(message("plugin:app|version", true),
       Answer::error_text("Command plugin:app|version not allowed by ACL"));
  EXPECT_EQ(only_script(),
            "window.__SHELL_INTERNALS__.runCallback(22, \"Command plugin:app|version not allowed "
            "by ACL\")");
}

TEST_F(PostMessageTest, BlockedSchemeAnswersComeDirectly) {
  // 20,002 characters, twice the size that goes to the store in the large JSON test below; only
  // the blocked flag keeps it in the script.
  const std::string big = "[" + std::string(20000, '1') + "]";
  post(message("cmd", true), Answer::ok_json(big));
  EXPECT_EQ(only_script(), "window.__SHELL_INTERNALS__.runCallback(11, JSON.parse('" + big + "'))");
  EXPECT_EQ(store_.size("main"), 0u);
}

TEST_F(PostMessageTest, BlockedSchemeBytesComeAsAnArray) {
  // 6000 bytes would be stored if the scheme were not blocked. Here they are written as decimal
  // numbers in JSON text, so the callback gets a plain array and not an ArrayBuffer.
  post(message("cmd", true), Answer::ok_bytes(Bytes(6000, 7)));
  EXPECT_TRUE(
      only_script().starts_with("window.__SHELL_INTERNALS__.runCallback(11, JSON.parse('[7,7,"));
}

TEST_F(PostMessageTest, LargeJsonGoesThroughTheStoreWhenTheChannelIsAllowed) {
  // The wrapping adds 8 characters to the 9992, which makes exactly 10,000.
  const std::string big = "{\"a\":\"" + std::string(9992, 'x') + "\"}";
  ASSERT_EQ(big.size(), 10000u);
  post(message("cmd", false), Answer::ok_json(big));
  EXPECT_EQ(only_script(),
            "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: "
            "{ 'Shell-Channel-Id': '0' } }).then((response) => "
            "window.__SHELL_INTERNALS__.runCallback(11, response)).catch(console.error)");
  // The id 0 in the script is the key the body is stored under for "main"; taking it shows that
  // the text was stored unchanged.
  const auto body = store_.take("main", 0);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->json, big);
}

TEST_F(PostMessageTest, SmallJsonObjectsComeDirectly) {
  // 92 + 8 = 100 characters, written as a bare object literal without JSON.parse.
  const std::string small = "{\"a\":\"" + std::string(92, 'x') + "\"}";
  post(message("cmd", false), Answer::ok_json(small));
  EXPECT_EQ(only_script(), "window.__SHELL_INTERNALS__.runCallback(11, " + small + ")");
}

TEST_F(PostMessageTest, JsonThatIsNotAnObjectOrArrayComesDirectly) {
  // With its quotes this is 10,002 characters, longer than the object that was stored, so the kind
  // of value and not its length keeps it direct.
  const std::string text = "\"" + std::string(10000, 'x') + "\"";
  post(message("cmd", false), Answer::ok_json(text));
  EXPECT_EQ(only_script(), "window.__SHELL_INTERNALS__.runCallback(11, " + text + ")");
}

TEST_F(PostMessageTest, RawBytesBelowAndAtTheLimit) {
  // 1023 bytes are the most that go into the script, 1024 the fewest that are stored. The stored
  // body still gets id 0, so the direct answer used up no id.
  post(message("cmd", false), Answer::ok_bytes(Bytes(1023, 1)));
  const std::string direct = only_script();
  EXPECT_TRUE(
      direct.starts_with("window.__SHELL_INTERNALS__.runCallback(11, new Uint8Array([1,1,"));
  EXPECT_TRUE(direct.ends_with("]).buffer)"));
  webviews_.evaluations.clear();
  post(message("cmd", false), Answer::ok_bytes(Bytes(1024, 1)));
  EXPECT_NE(only_script().find("'Shell-Channel-Id': '0'"), std::string::npos);
  const auto body = store_.take("main", 0);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->kind, PendingBody::Kind::kBytes);
  EXPECT_EQ(body->bytes.size(), 1024u);
}

TEST_F(PostMessageTest, TheChannelFetchNeverUsesAChannel) {
  const std::string big = "[" + std::string(20000, '1') + "]";
  // The page collects stored bodies with this command, so storing its own answer would ask for
  // another fetch without end. The array goes direct although the message allows the channel.
  post(message(kChannelFetchCommand, false), Answer::ok_json(big));
  EXPECT_TRUE(only_script().starts_with("window.__SHELL_INTERNALS__.runCallback(11, JSON.parse('"));
  EXPECT_EQ(store_.size("main"), 0u);
}

TEST_F(PostMessageTest, UnreadableMessagesAreReportedInThePage) {
  // In order: cut-off JSON, no cmd, a negative callback, a callback of 2^32 (one more than 32 bits
  // hold), no payload, no key, a header value that is a number, a blocked flag that is a string,
  // and a top level that is not an object.
  const std::string bad[] = {
      "{\"cmd\":",
      R"({"callback":1,"error":2,"payload":{},"__SHELL_INVOKE_KEY__":"k"})",
      R"({"cmd":"c","callback":-1,"error":2,"payload":{},"__SHELL_INVOKE_KEY__":"k"})",
      R"({"cmd":"c","callback":4294967296,"error":2,"payload":{},"__SHELL_INVOKE_KEY__":"k"})",
      R"({"cmd":"c","callback":1,"error":2,"__SHELL_INVOKE_KEY__":"k"})",
      R"({"cmd":"c","callback":1,"error":2,"payload":{}})",
      R"({"cmd":"c","callback":1,"error":2,"payload":{},"options":{"headers":{"a":1}},"__SHELL_INVOKE_KEY__":"k"})",
      R"({"cmd":"c","callback":1,"error":2,"payload":{},"options":{"customProtocolIpcBlocked":"yes"},"__SHELL_INVOKE_KEY__":"k"})",
      "[]",
  };
  for (const std::string& text : bad) {
    webviews_.evaluations.clear();
    post(text, Answer::ok_json("1"));
    ASSERT_EQ(webviews_.evaluations.size(), 1u) << text;
    EXPECT_TRUE(webviews_.evaluations[0].script.starts_with("console.error(\"")) << text;
    EXPECT_TRUE(webviews_.evaluations[0].script.ends_with("\")")) << text;
  }
  EXPECT_TRUE(calls_.empty());
}

TEST_F(PostMessageTest, AnUnreadablePageAddressIsReportedInThePage) {
  // One handler serves the whole test, so the good address at the end also shows that earlier
  // failures leave it usable.
  PostMessageHandler handler(webviews_, store_,
                             [&](Call call) { calls_.push_back(std::move(call)); });
  for (const std::string_view address : {"", "not a url", "https://a b/"}) {
    webviews_.evaluations.clear();
    handler.handle(message("plugin:app|version", true), address, WebviewRef{"main", "main"});
    ASSERT_EQ(webviews_.evaluations.size(), 1u) << address;
    EXPECT_EQ(webviews_.evaluations[0].webview_label, "main");
    EXPECT_TRUE(webviews_.evaluations[0].script.starts_with("console.error(\"")) << address;
  }
  EXPECT_TRUE(calls_.empty());

  handler.handle(message("plugin:app|version", true), "https://results.example.org/",
                 WebviewRef{"main", "main"});
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].page_url.href, "https://results.example.org/");
}

TEST(ParsePostedCall, ReadsTheMembersAndTheirDefaults) {
  const auto call = parse_posted_call(
      R"({"cmd":"plugin:app|version","callback":4294967295,"error":0,"payload":[1,2],"__SHELL_INVOKE_KEY__":"k"})");
  ASSERT_TRUE(call) << call.error().message;
  EXPECT_EQ(call->callback, 4294967295u);
  EXPECT_EQ(call->error, 0u);
  EXPECT_EQ(call->payload, nlohmann::json::parse("[1,2]"));
  EXPECT_TRUE(call->headers.empty());
  EXPECT_FALSE(call->custom_protocol_ipc_blocked);
  EXPECT_EQ(parse_posted_call(R"({"cmd":"c","callback":1,"error":2,"payload":{}})").error().message,
            "missing field `__SHELL_INVOKE_KEY__`");
}

}  // namespace
}  // namespace quillmere
