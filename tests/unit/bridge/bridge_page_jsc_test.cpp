// The page scripts, run in JavaScriptCore against the host side of the transport.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>

#include "access/access_decision.h"
#include "bridge/answer_channel.h"
#include "bridge/bridge_scripts.h"
#include "bridge/channel_group.h"
#include "bridge/delivery.h"
#include "bridge/embedded_scripts.h"
#include "bridge/host_events.h"
#include "bridge/invoke_key.h"
#include "bridge/ipc_scheme.h"
#include "bridge/post_message.h"
#include "bridge/script_template.h"
#include "jsc_page.h"
#include "recording_webviews.h"

namespace quillmere {
namespace {

using testing::JscPage;
using testing::RecordingWebviews;

constexpr std::string_view kOrigin = "https://results.example.org";

std::string text_of(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The host side for these tests: the channel group answers its fetch, everything else is
// refused the way the access decision refuses it under empty grants.
class Host {
 public:
  explicit Host(JscPage& page) : page_(page) {}

  // Notes the command before answering it. The echo command returns its body as JSON and needs one
  // that was sent as JSON: std::get throws if the variant holds raw bytes.
  void sink(Call call) {
    calls.push_back(call.command);
    if (call.command == kChannelFetchCommand) {
      channels_.handle("fetch", call, {});
    } else if (call.command == "plugin:test|echo") {
      call.answer(Answer::ok_json(std::get<nlohmann::json>(call.body).dump()));
    } else {
      call.answer(Answer::error_text("Command " + call.command + " not allowed by ACL"));
    }
  }

  // Serves the page's fetch `index` through the ipc scheme handler.
  HttpResponse serve(int index) {
    const JscPage::Fetch fetch = page_.fetch(index);
    HttpRequest request;
    request.method = fetch.method;
    constexpr std::string_view kWindowsForm = "http://ipc.localhost/";
    EXPECT_TRUE(fetch.url.starts_with(kWindowsForm)) << fetch.url;
    request.url = "ipc://localhost/" + fetch.url.substr(kWindowsForm.size());
    request.headers = fetch.headers;
    // A browser adds Origin itself, so the page's recorded headers do not have it.
    request.headers.emplace_back("Origin", kOrigin);
    request.body = fetch.body;
    std::optional<HttpResponse> response;
    const WebviewRef sender{"main", "main"};
    IpcSchemeHandler([this](Call call) {
      sink(std::move(call));
    }).handle(std::move(request), &sender, [&](HttpResponse r) { response = std::move(r); });
    // The handler has to answer before handle returns. Without an answer the dereference below
    // would have nothing to read.
    EXPECT_TRUE(response);
    page_.respond(index, *response);
    return *response;
  }

  // Hands every posted text to the post-message handler and runs what it evaluates.
  void serve_posted(std::size_t from = 0) {
    const auto texts = page_.posted();
    // Only href is filled in, with the same origin that serve sends as a header.
    Url page_url;
    page_url.href = std::string(kOrigin) + "/";
    PostMessageHandler handler(webviews, store, [this](Call call) { sink(std::move(call)); });
    for (std::size_t i = from; i < texts.size(); ++i) {
      handler.handle(texts[i], page_url, WebviewRef{"main", "main"});
    }
    // Answers on this path are scripts left in webviews.evaluations; the page's promises settle
    // only once those have been run.
    run_evaluations();
  }

  // A result that begins with "!" marks a script that threw. The list can be walked while scripts
  // run, because the host side acts only when a test calls serve or serve_posted, so a fetch
  // started by a script adds nothing to it. It is emptied afterwards so that the next call does
  // not run the same scripts again.
  void run_evaluations() {
    for (const auto& evaluation : webviews.evaluations) {
      const std::string result = page_.eval(evaluation.script);
      EXPECT_FALSE(result.starts_with("!")) << result << "\n" << evaluation.script;
    }
    webviews.evaluations.clear();
  }

  RecordingWebviews webviews;
  // Stands before channels_, which is built from it: members are initialised in the order they are
  // declared.
  PendingBodyStore store;
  std::vector<std::string> calls;

 private:
  JscPage& page_;
  ChannelGroup channels_{store};
};

BridgeScriptValues values_with(std::string key) {
  BridgeScriptValues values;
  values.invoke_key = std::move(key);
  values.window_label = "main";
  values.webview_label = "main";
  return values;
}

class BridgePage : public ::testing::Test {
 protected:
  // A new key is made for each test. The scripts are loaded into the page before the test body
  // runs, so a test that needs other values builds its own JscPage instead of using this fixture.
  void SetUp() override {
    auto key = make_invoke_key();
    ASSERT_TRUE(key) << key.error().message;
    key_ = *key;
    page_.load(bridge_scripts(values_with(key_)));
  }

  // Starts an invoke and records how its promise settles in __settled[name].
  void invoke(std::string_view name, std::string_view args) {
    // `args` is JavaScript source and is pasted into the call, so strings in it need their own
    // quotes. A rejection is stored through String(e): a plain text stays as it is, and an Error
    // becomes its name and message, such as "RangeError: ...". Using a name again overwrites its
    // earlier result.
    page_.eval(
        "window.__settled = window.__settled || {}; "
        "window.__SHELL_INTERNALS__.invoke(" +
        std::string(args) +
        ").then("
        "(v) => { __settled['" +
        std::string(name) +
        "'] = { ok: v }; }, "
        "(e) => { __settled['" +
        std::string(name) + "'] = { error: String(e) }; })");
  }
  nlohmann::json settled(std::string_view name) {
    return page_.json("__settled['" + std::string(name) + "']");
  }

  std::string key_;
  JscPage page_;
  Host host_{page_};
};

TEST_F(BridgePage, GlobalsAreThereAndReadOnly) {
  EXPECT_EQ(page_.eval("window.isShell"), "true");
  EXPECT_EQ(page_.json("window.__SHELL_INTERNALS__.metadata"),
            nlohmann::json::parse(
                R"({"currentWindow":{"label":"main"},"currentWebview":{"label":"main"}})"));
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.__SHELL_PATTERN__.pattern"), "brownfield");
  EXPECT_EQ(page_.eval("typeof window.__SHELL__"), "undefined");
  EXPECT_EQ(page_.json("window.__SHELL_INTERNALS__.plugins"), nlohmann::json::object());

  // Assignments have no effect (and throw in strict code).
  page_.eval(
      "window.isShell = false; window.__SHELL_INTERNALS__ = null; "
      "window.__SHELL_INTERNALS__.metadata = 1; window.__SHELL_INTERNALS__.invoke = 1; "
      "window.__SHELL_INTERNALS__.__SHELL_PATTERN__.pattern = 'x'; window.ipc = null;");
  EXPECT_EQ(page_.eval("window.isShell"), "true");
  EXPECT_EQ(page_.eval("typeof window.__SHELL_INTERNALS__.invoke"), "function");
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.__SHELL_PATTERN__.pattern"), "brownfield");
  EXPECT_EQ(page_.eval("typeof window.ipc.postMessage"), "function");
  // In sloppy code the assignments above are ignored silently; in strict code the same assignment
  // throws, which eval reports with a leading "!".
  EXPECT_TRUE(page_.eval("'use strict'; window.isShell = false").starts_with("!"));

  const char* globals[][2] = {
      {"window", "ipc"},
      {"window", "isShell"},
      {"window", "__SHELL_INTERNALS__"},
      {"window", "__internal_unstable_listeners_function_id__"},
      {"window", "__SHELL_EVENT_PLUGIN_INTERNALS__"},
      {"window.__SHELL_INTERNALS__", "postMessage"},
      {"window.__SHELL_INTERNALS__", "metadata"},
      {"window.__SHELL_INTERNALS__", "__SHELL_PATTERN__"},
      {"window.__SHELL_INTERNALS__", "ipc"},
      {"window.__SHELL_INTERNALS__", "convertFileSrc"},
      {"window.__SHELL_INTERNALS__", "transformCallback"},
      {"window.__SHELL_INTERNALS__", "unregisterCallback"},
      {"window.__SHELL_INTERNALS__", "runCallback"},
      {"window.__SHELL_INTERNALS__", "callbacks"},
      {"window.__SHELL_INTERNALS__", "invoke"},
  };
  for (const auto& [object, name] : globals) {
    // Picks the three flags out of the descriptor, leaving the value aside, since functions and
    // maps would not compare as JSON. The first half of the && stops at undefined, so a missing
    // property fails the comparison instead of throwing.
    EXPECT_EQ(
        page_.json("Object.getOwnPropertyDescriptor(" + std::string(object) + ", '" + name +
                   "')"
                   " && (({writable, enumerable, configurable}) => "
                   "({writable, enumerable, configurable}))(Object.getOwnPropertyDescriptor(" +
                   object + ", '" + name + "'))"),
        nlohmann::json::parse(R"({"writable":false,"enumerable":false,"configurable":false})"))
        << object << "." << name;
  }
  // A property that cannot be reassigned still lets the object behind it be changed, so the
  // objects themselves have to be frozen too.
  EXPECT_EQ(
      page_.eval("Object.isFrozen(window.ipc) && Object.isFrozen(window.__SHELL_INTERNALS__.ipc)"
                 " && Object.isFrozen(window.__SHELL_INTERNALS__.__SHELL_PATTERN__)"),
      "true");
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks instanceof Map"), "true");
}

// An object already present under the name is extended rather than replaced: its own member is
// still there, and invoke has been added beside it.
TEST(BridgePageMarker, KeepsANamespaceThePageAlreadyHas) {
  JscPage page;
  page.eval("window.__SHELL_INTERNALS__ = { mine: 1 };");
  page.load(bridge_scripts(values_with("k")));
  EXPECT_EQ(page.eval("window.__SHELL_INTERNALS__.mine"), "1");
  EXPECT_EQ(page.eval("typeof window.__SHELL_INTERNALS__.invoke"), "function");
}

TEST(BridgePageConvertFileSrc, WritesThePlatformForm) {
  struct Case {
    std::string os_name;
    bool https;
    std::string call;
    std::string expected;
  };
  // The path is encoded as one piece, so its separators become %5C or %2F. Without a second
  // argument the scheme is `asset`. On Windows the scheme name moves into the host, and the https
  // setting chooses the prefix; the Linux form is a scheme of its own.
  const Case cases[] = {
      {"windows", false, R"(convertFileSrc('C:\\a b.png'))",
       "http://asset.localhost/C%3A%5Ca%20b.png"},
      {"windows", false, R"(convertFileSrc('plugin:app|version', 'ipc'))",
       "http://ipc.localhost/plugin%3Aapp%7Cversion"},
      {"windows", true, R"(convertFileSrc('plugin:app|version', 'ipc'))",
       "https://ipc.localhost/plugin%3Aapp%7Cversion"},
      {"linux", false, R"(convertFileSrc('plugin:app|version', 'ipc'))",
       "ipc://localhost/plugin%3Aapp%7Cversion"},
      {"linux", false, R"(convertFileSrc('/home/a b.png'))",
       "asset://localhost/%2Fhome%2Fa%20b.png"},
  };
  for (const Case& c : cases) {
    // A new page for each case, because the bridge's globals cannot be redefined once they are
    // there.
    JscPage page;
    BridgeScriptValues values = values_with("k");
    values.os_name = c.os_name;
    values.use_https_scheme = c.https;
    page.load(bridge_scripts(values));
    EXPECT_EQ(page.eval("window.__SHELL_INTERNALS__." + c.call), c.expected) << c.call;
  }
}

TEST_F(BridgePage, ARefusedCallRejectsWithTheTextAndLeavesNoCallbacks) {
  invoke("version", "'plugin:app|version'");
  ASSERT_EQ(page_.fetch_count(), 1);
  const JscPage::Fetch fetch = page_.fetch(0);
  EXPECT_EQ(fetch.url, "http://ipc.localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(fetch.method, "POST");
  EXPECT_EQ(text_of(fetch.body), "{}");
  EXPECT_EQ(find_header(fetch.headers, "Content-Type"), "application/json");
  EXPECT_EQ(find_header(fetch.headers, "Shell-Invoke-Key"), key_);
  // A Map keeps the order of insertion, so the first key is the resolve callback and the second
  // the reject callback. They are turned into strings because headers carry text.
  const auto callbacks = page_.json("[...window.__SHELL_INTERNALS__.callbacks.keys()].map(String)");
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(find_header(fetch.headers, "Shell-Callback"), callbacks[0].get<std::string>());
  EXPECT_EQ(find_header(fetch.headers, "Shell-Error"), callbacks[1].get<std::string>());

  const HttpResponse response = host_.serve(0);
  // A refused command is still a completed exchange: the status is 200, and the Shell-Response
  // header is what makes the promise reject.
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(find_header(response.headers, "Shell-Response"), "error");
  EXPECT_EQ(settled("version"),
            (nlohmann::json{{"error", "Command plugin:app|version not allowed by ACL"}}));
  // Settling one of the two callbacks has to remove its partner as well, or each call would leave
  // an entry behind.
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
}

// Uses the real AccessDecision in place of the refusal that Host imitates, so it also confirms
// that Host's wording matches.
TEST_F(BridgePage, TheAccessDecisionRefusesThePageCall) {
  const AccessAuthority authority(build_access_catalogue(), build_grant_table());
  const AdditionalSchemeTable schemes;
  PendingBodyStore store;
  CommandRegistry groups;
  // The channel fetch reaches its group through this registry, under the name taken from
  // kChannelGroupName.
  ASSERT_TRUE(groups.add(std::string(kChannelGroupName), std::make_shared<ChannelGroup>(store)));
  std::ostringstream errors;
  AccessDecision decision(key_, authority, schemes, groups, nullptr,
                          [&errors](std::string_view line) { errors << line; });

  invoke("version", "'plugin:app|version'");
  invoke("channel",
         "'plugin:__SHELL_CHANNEL__|fetch', null, { headers: { 'Shell-Channel-Id': '7' } }");
  ASSERT_EQ(page_.fetch_count(), 2);
  for (int i = 0; i < 2; ++i) {
    const JscPage::Fetch fetch = page_.fetch(i);
    HttpRequest request;
    request.method = fetch.method;
    request.url =
        "ipc://localhost/" + fetch.url.substr(std::string("http://ipc.localhost/").size());
    request.headers = fetch.headers;
    request.headers.emplace_back("Origin", kOrigin);
    request.body = fetch.body;
    const WebviewRef sender{"main", "main"};
    std::optional<HttpResponse> response;
    IpcSchemeHandler([&](Call call) {
      decision.handle_call(std::move(call));
    }).handle(std::move(request), &sender, [&](HttpResponse r) { response = std::move(r); });
    ASSERT_TRUE(response);
    page_.respond(i, *response);
  }
  EXPECT_EQ(settled("version"),
            (nlohmann::json{{"error", "Command plugin:app|version not allowed by ACL"}}));
  // "data not found" is ChannelGroup's own text, so the call got past the decision even with the
  // default grant table, and failed only because no body 7 is stored.
  EXPECT_EQ(settled("channel"), (nlohmann::json{{"error", "data not found"}}));
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(BridgePage, ASuccessResolves) {
  invoke("echo", "'plugin:test|echo', { a: [1, 'b'] }");
  host_.serve(0);
  EXPECT_EQ(settled("echo"), nlohmann::json::parse(R"({"ok":{"a":[1,"b"]}})"));
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
}

// An answer without Shell-Response and with status 500 has to reject with its body as text. The
// test also passes a Shell-Callback of its own, which must not displace the id the bridge relies
// on to find its callback.
TEST_F(BridgePage, ARejectionFromAReadingStepArrivesAsText) {
  invoke("bad", "'plugin:app|version', {}, { headers: { 'Shell-Callback': 'x' } }");
  // The page's own Shell-Callback is replaced by the bridge's.
  const JscPage::Fetch fetch = page_.fetch(0);
  EXPECT_NE(find_header(fetch.headers, "Shell-Callback"), "x");
  // A host that rejects the request: 500, text/plain, no Shell-Response.
  HttpResponse response;
  response.status = 500;
  response.headers = {{"Content-Type", "text/plain"}};
  response.body = {'n', 'o'};
  page_.respond(0, response);
  EXPECT_EQ(settled("bad"), (nlohmann::json{{"error", "no"}}));
}

TEST_F(BridgePage, EncodesPayloads) {
  struct Case {
    std::string payload;
    std::string content_type;
    std::string body;  // JSON text, or the byte numbers as JSON for raw bodies
  };
  // Bytes at the top level are sent raw; inside an object they become an array of numbers. An
  // object with a __SHELL_TO_IPC_KEY__ method is replaced by what the method returns, at any of
  // the depths tried here, and a Map becomes an object with its keys as members.
  const Case cases[] = {
      {"{ a: new Uint8Array([1, 2]) }", "application/json", R"({"a":[1,2]})"},
      {"new Uint8Array([1, 2])", "application/octet-stream", "[1,2]"},
      {"new Uint8Array([3, 4]).buffer", "application/octet-stream", "[3,4]"},
      {"{ __SHELL_TO_IPC_KEY__() { return 5; } }", "application/json", "5"},
      {"{ m: new Map([['k', 1]]), b: new Uint8Array([9]).buffer, n: null }", "application/json",
       R"({"m":{"k":1},"b":[9],"n":null})"},
      {"{ nested: [{ __SHELL_TO_IPC_KEY__: () => 'x' }] }", "application/json",
       R"({"nested":["x"]})"},
  };
  // Each payload leads to one fetch, so the index of the case is also the index of its fetch.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    invoke("p", "'plugin:test|echo', " + cases[i].payload);
    const JscPage::Fetch fetch = page_.fetch(static_cast<int>(i));
    EXPECT_EQ(find_header(fetch.headers, "Content-Type"), cases[i].content_type)
        << cases[i].payload;
    if (fetch.body_is_text) {
      EXPECT_EQ(text_of(fetch.body), cases[i].body) << cases[i].payload;
    } else {
      EXPECT_EQ(nlohmann::json(fetch.body).dump(), cases[i].body) << cases[i].payload;
    }
  }
}

// The payload is encoded before anything leaves the page, so a cyclic object rejects the promise
// and no fetch is made.
TEST_F(BridgePage, AnUnencodablePayloadRejectsAndSendsNothing) {
  page_.eval("var cyclic = {}; cyclic.self = cyclic;");
  invoke("cyclic", "'plugin:test|echo', cyclic");
  EXPECT_EQ(page_.fetch_count(), 0);
  EXPECT_TRUE(settled("cyclic").contains("error"));
}

TEST_F(BridgePage, WarnsAboutUnknownCallbacks) {
  page_.eval("window.__SHELL_INTERNALS__.runCallback(123, 1)");
  const auto warnings = page_.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("[SHELL] Couldn't find callback id 123")) << warnings[0];
}

// The second run of `once` and the run of `many` after it was unregistered each warn, which makes
// two warnings. Unregistering the unknown id 99 adds none. The values 2 and 5 are therefore
// missing from what was seen.
TEST_F(BridgePage, CallbacksRunOnceWhenAskedAndAreKeptOtherwise) {
  page_.eval(
      "var seen = []; var once = window.__SHELL_INTERNALS__.transformCallback((v) => seen.push(v), "
      "true);"
      "var many = window.__SHELL_INTERNALS__.transformCallback((v) => seen.push(v));"
      "window.__SHELL_INTERNALS__.runCallback(once, 1); "
      "window.__SHELL_INTERNALS__.runCallback(once, 2);"
      "window.__SHELL_INTERNALS__.runCallback(many, 3); "
      "window.__SHELL_INTERNALS__.runCallback(many, 4);"
      "window.__SHELL_INTERNALS__.unregisterCallback(many); "
      "window.__SHELL_INTERNALS__.unregisterCallback(99);"
      "window.__SHELL_INTERNALS__.runCallback(many, 5);");
  EXPECT_EQ(page_.json("seen"), nlohmann::json::parse("[1,3,4]"));
  EXPECT_EQ(page_.warnings().size(), 2u);
}

// The page's random source gives the values of `sequence` in turn, the last one for ever.
void give_random_values(JscPage& page, std::string_view sequence) {
  // Works on a page that has already loaded its scripts, because ids are drawn when
  // transformCallback is called. Only element 0 is filled in, and the array is returned as the
  // real function does.
  page.eval("var __values = " + std::string(sequence) +
            "; window.crypto.getRandomValues = (array) => {"
            " array[0] = __values.length > 1 ? __values.shift() : __values[0]; return array; };");
}

TEST_F(BridgePage, ANewCallbackNeverTakesTheIdOfALiveOne) {
  struct Case {
    const char* random_values;
    const char* ids;   // of the first and the second callback
    const char* seen;  // after running the first id with 1 and the second with 2
  };
  // With [5, 5, 5, 9] the first callback takes 5, the second draws 5 twice while that id is in
  // use, and then takes 9. With 5 alone the second callback ends up under 5 and replaces the
  // first, so both runs reach the second one.
  const Case cases[] = {
      {"[5, 9]", "[5,9]", R"(["first 1","second 2"])"},
      {"[5, 5, 5, 9]", "[5,9]", R"(["first 1","second 2"])"},
      // A source that repeats itself for ever: the second id is taken after a bounded number
      // of draws rather than never.
      {"[5]", "[5,5]", R"(["second 1","second 2"])"},
  };
  for (const Case& c : cases) {
    JscPage page;
    page.load(bridge_scripts(values_with(key_)));
    give_random_values(page, c.random_values);
    page.eval(
        "var seen = [];"
        "var first = window.__SHELL_INTERNALS__.transformCallback((v) => seen.push('first ' + v));"
        "var second = window.__SHELL_INTERNALS__.transformCallback((v) => seen.push('second ' + "
        "v));"
        "window.__SHELL_INTERNALS__.runCallback(first, 1);"
        "window.__SHELL_INTERNALS__.runCallback(second, 2);");
    EXPECT_EQ(page.json("[first, second]"), nlohmann::json::parse(c.ids)) << c.random_values;
    EXPECT_EQ(page.json("seen"), nlohmann::json::parse(c.seen)) << c.random_values;
  }
}

// A page script that replaces a global or a prototype method after the bridge scripts ran,
// with a wrapper that records what it is given and then does what the original did.
struct Replacement {
  std::string name;
  // Run inside a function of its own, so that constants such as `p` or `a` do not become globals
  // of the page.
  std::string script;
};

// Records every text reachable from the given values (own members, a few levels deep).
constexpr std::string_view kSpyPrelude = R"JS(
var __seen = [];
var __watching = false;
var __spy = (function () {
  const names = Object.getOwnPropertyNames;
  const describe = Object.getOwnPropertyDescriptor;
  // Indexed loops only: a replaced array iterator must not call back into the recorder.
  function dump(value, depth) {
    if (typeof value === 'string') { __seen[__seen.length] = value; return; }
    if ((typeof value !== 'object' && typeof value !== 'function') || value === null) return;
    if (depth > 4) return;
    const own = names(value);
    for (let i = 0; i < own.length; i++) {
      const d = describe(value, own[i]);
      if (d && 'value' in d) dump(d.value, depth + 1);
    }
  }
  return function (self, args) {
    if (!__watching) return;
    dump(self, 0);
    for (let i = 0; i < args.length; i++) dump(args[i], 0);
  };
})();
)JS";

// The entries cover different ways a value can reach page code: as an argument, as `this`, through
// an iterator, through instanceof, and through getters on Object.prototype. Those getters fire
// when a member such as `signal` is looked up on an options object that does not have it itself,
// with that object as `this`.
std::vector<Replacement> replacements() {
  return {
      {"fetch",
       "const f = window.fetch; window.fetch = function (...a) { __spy(this, a); "
       "return f.apply(this, a); };"},
      {"Array.prototype.push",
       "const p = Array.prototype.push; Array.prototype.push = function (...a) { "
       "__spy(this, a); return p.apply(this, a); };"},
      {"JSON.stringify",
       "const s = JSON.stringify; JSON.stringify = function (...a) { __spy(this, a); "
       "return s.apply(this, a); };"},
      {"Object.defineProperty",
       "const d = Object.defineProperty; Object.defineProperty = function (...a) { "
       "__spy(this, a); return d.apply(this, a); };"},
      {"Headers",
       "window.Headers = class { constructor(...a) { __spy(this, a); } "
       "append(...a) { __spy(this, a); } set(...a) { __spy(this, a); } };"},
      {"Promise.prototype.then",
       "const t = Promise.prototype.then; Promise.prototype.then = function (...a) { "
       "__spy(this, a); return t.apply(this, a); };"},
      {"Object.prototype.toJSON",
       "Object.prototype.toJSON = function () { __spy(this, []); return this; };"},
      {"Object.prototype getters",
       "for (const n of ['signal', 'window', 'mode', 'referrer', 'headers', 'body']) "
       "Object.defineProperty(Object.prototype, n, { "
       "get() { __spy(this, []); return undefined; }, configurable: true });"},
      {"Array.prototype[Symbol.iterator]",
       "const i = Array.prototype[Symbol.iterator]; Array.prototype[Symbol.iterator] = "
       "function () { __spy(this, []); return i.call(this); };"},
      {"Function.prototype.call and apply",
       "const c = Function.prototype.call; const a = Function.prototype.apply; "
       "Function.prototype.call = function (...x) { __spy(this, x); return a.bind(this)(x[0], "
       "x.slice(1)); }; Function.prototype.apply = function (...x) { __spy(this, x); "
       "return Reflect.apply(this, x[0], x[1] || []); };"},
      {"Object.keys and entries",
       "const k = Object.keys; const e = Object.entries; Object.keys = function (...a) { "
       "__spy(this, a); return k(...a); }; Object.entries = function (...a) { __spy(this, a); "
       "return e(...a); };"},
      {"Map[Symbol.hasInstance]",
       "Object.defineProperty(Map, Symbol.hasInstance, { value(v) { __spy(this, [v]); "
       "return false; } });"},
      {"Reflect.apply",
       "const r = Reflect.apply; Reflect.apply = function (...a) { __spy(this, a); "
       "return r(...a); };"},
      {"JSON.parse",
       "const j = JSON.parse; JSON.parse = function (...a) { __spy(this, a); "
       "return j(...a); };"},
      {"message handler postMessage",
       "const m = window.webkit.messageHandlers.ipc.postMessage; "
       "window.webkit.messageHandlers.ipc.postMessage = function (...a) { __spy(this, a); "
       "return m.apply(this, a); }; const w = window.chrome.webview.postMessage; "
       "window.chrome.webview.postMessage = function (...a) { __spy(this, a); "
       "return w.apply(this, a); };"},
  };
}

TEST(BridgePageKey, PageScriptsThatReplaceBuiltInsNeverSeeTheKey) {
  // Full of punctuation, so the checks on the sent key also show that it passes through the script
  // template and the JSON text unchanged.
  const std::string key = "Kx.-:+=^!/*?&<>()[]{}";
  for (const std::string_view os : {kOsNameWindows, kOsNameLinux}) {
    for (const Replacement& replacement : replacements()) {
      SCOPED_TRACE(replacement.name + " on " + std::string(os));
      JscPage page;
      BridgeScriptValues values = values_with(key);
      values.os_name = std::string(os);
      page.load(bridge_scripts(values));
      // The recorder stays at the top level, where the test can switch it and read __seen, and the
      // replacement goes into a function after it because it calls __spy.
      page.load({std::string(kSpyPrelude), "(function () { " + replacement.script + " })();"});
      // document.open() runs the scripts again in the same global, now the page's: that run
      // does nothing, so it neither fails nor hands the replacement anything.
      page.eval("__watching = true");
      page.load(bridge_scripts(values));
      page.eval("__watching = false");

      // One call on the scheme path, then one on the message port after the scheme failed.
      // The replacement records only while the page works, not while the test reads.
      page.eval(
          "__watching = true; window.__SHELL_INTERNALS__.invoke('plugin:app|version', "
          "{ a: [1] }, { headers: { 'X-A': 'b' } }); __watching = false;");
      ASSERT_EQ(page.fetch_count(), 1);
      // The key has to be shown to arrive. Otherwise its absence from the recorded texts would
      // also be explained by a bridge that does not send it.
      EXPECT_EQ(find_header(page.fetch(0).headers, "Shell-Invoke-Key"), key);
      page.eval("__watching = true");
      page.fail_fetch(0, "blocked");
      // A Map as payload takes the encoder through its Map handling, which is what the replaced
      // Symbol.hasInstance could observe.
      page.eval("window.__SHELL_INTERNALS__.invoke('plugin:app|name', new Map([['m', 1]]))");
      page.eval("__watching = false");
      // Two messages: the first call, sent again after its fetch failed, and the second, which
      // goes straight to the port.
      ASSERT_EQ(page.posted().size(), 2u);
      for (const std::string& text : page.posted()) {
        const auto message = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(message.is_discarded()) << text;
        EXPECT_EQ(message.value("__SHELL_INVOKE_KEY__", ""), key) << text;
      }

      const auto seen = page.json("__seen").get<std::vector<std::string>>();
      // Searched for as a part of each text, because the key could turn up inside a longer one
      // such as the serialised message.
      for (const std::string& text : seen) EXPECT_EQ(text.find(key), std::string::npos) << text;
    }
  }
}

// A failed fetch is not a failed call: the same call is sent again as a message, with one warning.
// On this path the key travels as a member of the message rather than as a header, and the options
// gain customProtocolIpcBlocked beside the caller's own headers.
TEST_F(BridgePage, FallsBackToPostMessageAfterAFailedFetch) {
  invoke("first", "'plugin:app|version', { b: new Uint8Array([1]) }, { headers: { 'X-A': 'b' } }");
  page_.fail_fetch(0, "blocked");
  const auto warnings = page_.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with(
      "IPC custom protocol failed, Shell will now use the postMessage interface instead"));
  ASSERT_EQ(page_.posted().size(), 1u);
  const auto message = nlohmann::json::parse(page_.posted()[0]);
  EXPECT_EQ(message["cmd"], "plugin:app|version");
  EXPECT_EQ(message["payload"], nlohmann::json::parse(R"({"b":[1]})"));
  EXPECT_EQ(message["options"],
            nlohmann::json::parse(R"({"headers":{"X-A":"b"},"customProtocolIpcBlocked":true})"));
  EXPECT_EQ(message["__SHELL_INVOKE_KEY__"], key_);

  // Later calls go straight to the message port.
  invoke("second",
         "'plugin:__SHELL_CHANNEL__|fetch', null, { headers: { 'Shell-Channel-Id': '7' } }");
  // Still the one fetch from before: the page remembers that the scheme failed and does not try it
  // again.
  EXPECT_EQ(page_.fetch_count(), 1);
  ASSERT_EQ(page_.posted().size(), 2u);

  host_.serve_posted();
  EXPECT_EQ(settled("first"),
            (nlohmann::json{{"error", "Command plugin:app|version not allowed by ACL"}}));
  EXPECT_EQ(settled("second"), (nlohmann::json{{"error", "data not found"}}));
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
}

TEST(BridgePageFrames, ChildFramesPostNothingOnLinux) {
  // Where the web view cannot name the posting frame, a child frame's message port drops
  // what is posted to it with a console line rather than let the host take it as the main
  // document's.
  struct Case {
    std::string_view os;
    std::string_view frame;  // run before the scripts
    std::size_t posted;
    std::size_t errors;
  };
  // A page counts as a child frame when `self` and `top` are different objects, which the first
  // and third cases arrange. Only on Linux does that stop the message, with one console error; on
  // Windows the child's message is posted.
  const Case cases[] = {
      {kOsNameLinux, "var self = globalThis; var top = {};", 0, 1},
      {kOsNameLinux, "var self = globalThis; var top = globalThis;", 1, 0},
      {kOsNameWindows, "var self = globalThis; var top = {};", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.os) + ": " + std::string(c.frame));
    JscPage page;
    page.eval(c.frame);
    BridgeScriptValues values = values_with("k");
    values.os_name = std::string(c.os);
    page.load(bridge_scripts(values));
    page.eval("window.ipc.postMessage('{}')");
    EXPECT_EQ(page.posted().size(), c.posted);
    EXPECT_EQ(page.errors().size(), c.errors);
  }
}

// In a child frame invoke is present but rejects at once, without registering callbacks or sending
// anything. The scripts are one list for both kinds of frame, with main_frame_only telling which
// of them a child must not get.
TEST(BridgePageFrames, ChildFramesHoldNoKeyOnLinuxAndTheirCallsReject) {
  const std::string key = "Kx.-:+=^!/*?&<>()[]{}";
  BridgeScriptValues values = values_with(key);
  values.os_name = std::string(kOsNameLinux);
  const auto scripts = bridge_scripts(values);
  JscPage page;
  page.load(scripts, JscPage::Frame::kChild);
  for (const PageScript& script : scripts) {
    // A script without this mark also runs in child frames, so the key may stand only in marked
    // ones.
    if (!script.main_frame_only) EXPECT_EQ(script.source.find(key), std::string::npos);
  }
  page.eval(
      "var settled; window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch')"
      ".then((v) => { settled = 'resolved'; }, (e) => { settled = String(e); });");
  page.eval("void 0");  // the promise's reactions run
  EXPECT_EQ(page.json("settled"), "Error: calls to the host are not available in child frames");
  EXPECT_EQ(page.fetch_count(), 0);
  EXPECT_TRUE(page.posted().empty());
  EXPECT_EQ(page.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
  // The rest of the page's view is there as in the main frame.
  EXPECT_EQ(page.eval("window.isShell && typeof window.__SHELL_INTERNALS__.transformCallback"),
            "function");

  // The main frame has the keyed script, and the keyless one does nothing there.
  JscPage main;
  main.load(scripts);
  main.eval("window.__SHELL_INTERNALS__.invoke('plugin:app|version')");
  ASSERT_EQ(main.fetch_count(), 1);
  EXPECT_EQ(find_header(main.fetch(0).headers, "Shell-Invoke-Key"), key);
}

TEST(BridgePageRerun, ASecondRunInTheSameGlobalChangesNothing) {
  JscPage page;
  const auto scripts = bridge_scripts(values_with("k"));
  page.load(scripts);
  // Keeps the objects of the first run to compare by identity, and counts calls of
  // Object.defineProperty. A second run that defined equal but new objects would show up in one or
  // the other.
  page.eval(
      "var before = [window.ipc, window.__SHELL_INTERNALS__.invoke, "
      "window.__SHELL_INTERNALS__.postMessage, window.__SHELL_INTERNALS__.metadata, "
      "window.__SHELL_INTERNALS__.callbacks, window.__SHELL_EVENT_PLUGIN_INTERNALS__];"
      "var defined = 0; const define = Object.defineProperty;"
      "Object.defineProperty = function (...a) { defined++; return define(...a); };");
  page.load(scripts);
  EXPECT_EQ(page.eval("defined"), "0");
  EXPECT_EQ(
      page.eval("[window.ipc, window.__SHELL_INTERNALS__.invoke, "
                "window.__SHELL_INTERNALS__.postMessage, window.__SHELL_INTERNALS__.metadata, "
                "window.__SHELL_INTERNALS__.callbacks, window.__SHELL_EVENT_PLUGIN_INTERNALS__]"
                ".every((v, i) => v === before[i])"),
      "true");
}

TEST_F(BridgePage, ACallThatCannotBeSentRejectsAloneAndKeepsTheTransport) {
  // An array nested 100000 levels deep exhausts the stack when it is walked recursively, which
  // JavaScript reports as a RangeError. It is built with a loop, so making it does not fail.
  const std::string deep =
      "(() => { let a = []; for (let i = 0; i < 100000; i++) a = [a]; "
      "return a; })()";
  invoke("deep", "'plugin:test|echo', " + deep);
  EXPECT_EQ(page_.fetch_count(), 0);
  EXPECT_TRUE(settled("deep")["error"].get<std::string>().starts_with("RangeError"))
      << settled("deep");
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
  // No warning means that the failure was put down to this call and not to the scheme; otherwise
  // the page would have moved to the message port.
  EXPECT_TRUE(page_.warnings().empty());

  // The next call still goes by the scheme; an array goes as the text fetch makes of it.
  invoke("flat", "'plugin:test|echo', [1, [2, 3]]");
  ASSERT_EQ(page_.fetch_count(), 1);
  // This is String([1, [2, 3]]), which flattens the nesting, not the JSON text.
  EXPECT_EQ(text_of(page_.fetch(0).body), "1,2,3");

  // On the message path too: the failing call rejects, later ones are posted.
  page_.fail_fetch(0, "blocked");
  // The one message is `flat`, sent again after its fetch failed. `deep-posted` adds none and
  // `after` adds the second.
  ASSERT_EQ(page_.posted().size(), 1u);
  invoke("deep-posted", "'plugin:test|echo', { a: " + deep + " }");
  EXPECT_TRUE(settled("deep-posted")["error"].get<std::string>().starts_with("RangeError"));
  invoke("after", "'plugin:app|version'");
  EXPECT_EQ(page_.posted().size(), 2u);
  host_.serve_posted();
  EXPECT_EQ(settled("after"),
            (nlohmann::json{{"error", "Command plugin:app|version not allowed by ACL"}}));
}

// The bytes are 3145728, below the limit of 4194304. As JSON each zero takes a digit and a comma,
// about 6.3 million characters, so the message is over the limit. The call then has no way left
// and has to reject instead of staying open.
TEST_F(BridgePage, ACallTheSchemeRefusedIsRejectedWhenItCannotBePostedEither) {
  // 3 MiB of bytes go by the scheme, but as a JSON array of numbers they are too large to post.
  invoke("bytes", "'plugin:test|echo', new Uint8Array(3 * 1024 * 1024).buffer");
  ASSERT_EQ(page_.fetch_count(), 1);
  page_.fail_fetch(0, "blocked");
  EXPECT_TRUE(page_.posted().empty());
  EXPECT_EQ(settled("bytes"),
            (nlohmann::json{{"error",
                             "RangeError: the call's body is larger than 4194304 bytes, "
                             "the most the shell accepts"}}));
  EXPECT_EQ(page_.eval("window.__SHELL_INTERNALS__.callbacks.size"), "0");
}

TEST_F(BridgePage, BodiesOverTheHostsLimitAreRefusedBeforeSending) {
  const std::string too_large =
      "RangeError: the call's body is larger than 4194304 bytes, the most the shell accepts";
  struct Case {
    std::string payload;
    bool sent;
  };
  // The limit is on the encoded body in UTF-8 bytes, with the quotes of a JSON string counted.
  // 2097151 times a two-byte letter plus two quotes is exactly 4194304; one letter more gives
  // 4194306. Raw bytes have no quotes, so 4194304 of them fit.
  const Case cases[] = {
      {"'x'.repeat(4194304 - 2)", true},   // the JSON text is 4194304 bytes
      {"'x'.repeat(4194304 - 1)", false},  // one more
      {"'\u00e9'.repeat(2097151)", true},  // 4194302 bytes of UTF-8, under half as many units
      {"'\u00e9'.repeat(2097152)", false},       {"new Uint8Array(4194304)", true},
      {"new Uint8Array(4194305).buffer", false},
  };
  // Expected number of fetches so far. It grows only for payloads that fit, so the comparison
  // after each case also catches a refused body that was sent anyway.
  int fetches = 0;
  for (const Case& c : cases) {
    invoke("big", "'plugin:test|echo', " + c.payload);
    if (c.sent) {
      ++fetches;
    } else {
      EXPECT_EQ(settled("big"), (nlohmann::json{{"error", too_large}})) << c.payload;
    }
    EXPECT_EQ(page_.fetch_count(), fetches) << c.payload;
  }
  // The posted text carries the key as well: the limit is the whole text's.
  page_.fail_fetch(0, "blocked");
  const std::size_t posted = page_.posted().size();
  // The payload with its quotes is 4194186 bytes, which the scheme would still take. That leaves
  // 118 bytes for the command, callback ids, options and key, and they need more.
  invoke("big-posted", "'plugin:test|echo', 'x'.repeat(4194304 - 120)");
  EXPECT_EQ(settled("big-posted"), (nlohmann::json{{"error", too_large}}));
  EXPECT_EQ(page_.posted().size(), posted);
}

TEST_F(BridgePage, TextThatIsNotValidUnicodeIsRepairedOnBothPaths) {
  // The doubled backslash leaves the escape for JavaScript to read, so the unpaired surrogate
  // arises in the page. It becomes U+FFFD, seen in the address as %EF%BF%BD, and the host can then
  // read the command as valid UTF-8.
  invoke("scheme", "'plugin:app|ver\\ud800sion', { a: 'b\\udc00' }");
  ASSERT_EQ(page_.fetch_count(), 1);
  EXPECT_EQ(page_.fetch(0).url, "http://ipc.localhost/plugin%3Aapp%7Cver%EF%BF%BDsion");
  host_.serve(0);
  EXPECT_EQ(settled("scheme"),
            (nlohmann::json{{"error", "Command plugin:app|ver\uFFFDsion not allowed by ACL"}}));

  invoke("echo", "'plugin:test|echo', { a: 'b\\udc00' }");
  host_.serve(1);
  EXPECT_EQ(settled("echo"), (nlohmann::json{{"ok", {{"a", "b\uFFFD"}}}}));

  invoke("posted", "'plugin:app|ver\\ud800sion', { a: '\\ud800' }");
  // Index 2 because the two calls above used fetches 0 and 1. Its failure sends the call by the
  // message port, where the repaired text has to be the same.
  page_.fail_fetch(2, "blocked");
  host_.serve_posted();
  EXPECT_EQ(settled("posted"),
            (nlohmann::json{{"error", "Command plugin:app|ver\uFFFDsion not allowed by ACL"}}));
  EXPECT_TRUE(page_.errors().empty());
}

TEST_F(BridgePage, HeadersObjectsTravelAsPlainObjects) {
  // A Map stands in for a Headers object: entries through forEach, no own members.
  invoke("h", "'plugin:app|version', {}, { headers: new Map([['X-B', 'c']]) }");
  EXPECT_EQ(find_header(page_.fetch(0).headers, "X-B"), "c");
  page_.fail_fetch(0, "blocked");
  ASSERT_EQ(page_.posted().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(page_.posted()[0])["options"]["headers"],
            nlohmann::json::parse(R"({"X-B":"c"})"));
}

TEST_F(BridgePage, AnUnreadablePostedMessageIsReportedOnTheConsole) {
  host_.webviews.evaluations.clear();
  page_.eval("window.ipc.postMessage('{\"cmd\":')");
  // A message that does not parse gives no callback id to answer to, so the complaint comes back
  // as a script that writes to the console.
  host_.serve_posted();
  ASSERT_EQ(page_.errors().size(), 1u);
  EXPECT_NE(page_.errors()[0].find("parse error"), std::string::npos) << page_.errors()[0];
}

TEST_F(BridgePage, LargeAnswersThroughTheStoreAndTheChannelFetch) {
  // A page that posts a call itself, with the channel allowed.
  const std::string big = "{\"a\":\"" + std::string(9992, 'x') + "\"}";
  // The payload is pasted in as a quoted string for JSON.parse. Host::sink does not look at the
  // key, so 'k' will do here.
  page_.eval(
      "var got; var id = window.__SHELL_INTERNALS__.transformCallback((v) => { got = v; }, true);"
      "window.ipc.postMessage(JSON.stringify({ cmd: 'plugin:test|echo', callback: id, error: 0, "
      "payload: JSON.parse(" +
      nlohmann::json(big).dump() +
      "), options: { "
      "customProtocolIpcBlocked: false }, __SHELL_INVOKE_KEY__: 'k' }))");
  host_.serve_posted();
  // The body waits in the store until the page fetches it: the script that was run has only told
  // the page its id.
  EXPECT_EQ(host_.store.size("main"), 1u);
  // The fetch script invoked the channel fetch over the scheme path.
  ASSERT_EQ(page_.fetch_count(), 1);
  EXPECT_EQ(find_header(page_.fetch(0).headers, "Shell-Channel-Id"), "0");
  host_.serve(0);
  // Serving the fetch took the body out, so an answer does not stay behind after it has been
  // delivered.
  EXPECT_EQ(host_.store.size("main"), 0u);
  EXPECT_EQ(page_.eval("got.a.length"), "9992");
}

TEST_F(BridgePage, RawAnswersBelowTheLimitArriveAsArrayBuffers) {
  // Registered without the flag for a single run, because the same callback receives both answers
  // below.
  page_.eval(
      "var got; var id = window.__SHELL_INTERNALS__.transformCallback((v) => { got = v; });");
  const auto id = static_cast<std::uint32_t>(std::stoul(page_.eval("id")));
  AnswerChannel channel(AnswerChannel::Kind::kPlain, id, "main", host_.webviews, host_.store);
  channel.send_bytes(Bytes(1023, 5));
  host_.run_evaluations();
  EXPECT_EQ(page_.eval("got instanceof ArrayBuffer && got.byteLength"), "1023");
  // 1023 bytes came inside the script itself. The next answer, one byte longer, takes the way
  // through the store and needs a fetch, yet the callback must get an ArrayBuffer both times.
  EXPECT_EQ(page_.fetch_count(), 0);

  channel.send_bytes(Bytes(1024, 6));
  host_.run_evaluations();
  ASSERT_EQ(page_.fetch_count(), 1);
  host_.serve(0);
  EXPECT_EQ(page_.eval("got instanceof ArrayBuffer && got.byteLength"), "1024");
  EXPECT_EQ(page_.eval("new Uint8Array(got)[1023]"), "6");
}

TEST(BridgePageDelivery, EveryValidJsonTextReachesThePageUnchanged) {
  // Line breaks between tokens and U+2028/U+2029 inside strings are valid JSON; each would
  // end a single-quoted script string if it were not escaped.
  std::string text =
      "{\n\"s\": \"a\xE2\x80\xA8"
      "b\xE2\x80\xA9"
      "c\\n'q'\\\\\",\r\n\"list\": [";
  while (text.size() <= kJsonParseThreshold) text += "\r\n  \"it's\",";
  // The list ends with a comma after the loop, so a last element is needed before the bracket for
  // the text to be valid JSON.
  text += "\n  0\n]\n}";
  JscPage page;
  page.load(bridge_scripts(values_with("k")));
  page.eval("var got; var id = window.__SHELL_INTERNALS__.transformCallback((v) => { got = v; });");
  const std::string id = page.eval("id");
  const std::string script = deliver_json_script(static_cast<std::uint32_t>(std::stoul(id)), text);
  // Makes sure that the text was long enough for the quoted JSON.parse form, since the escaping
  // under test happens only there.
  ASSERT_NE(script.find("JSON.parse('"), std::string::npos);
  const std::string result = page.eval(script);
  ASSERT_FALSE(result.starts_with("!")) << result;
  EXPECT_EQ(page.json("got"), nlohmann::json::parse(text));
}

// The labels hold a line separator, a quote, a backslash and a newline. Each has to be escaped
// when it is filled into the script, or the script would not parse and the labels would be
// missing.
TEST(BridgePageDelivery, TemplateValuesWithLineSeparatorsReachThePage) {
  BridgeScriptValues values = values_with("k");
  values.window_label =
      "a\xE2\x80\xA8"
      "b'\\";
  values.webview_label = "line\nbreak";
  JscPage page;
  page.load(bridge_scripts(values));
  EXPECT_EQ(page.json("window.__SHELL_INTERNALS__.metadata.currentWindow.label"),
            values.window_label);
  EXPECT_EQ(page.json("window.__SHELL_INTERNALS__.metadata.currentWebview.label"),
            values.webview_label);
}

// The namespace and the core script alone: `invoke` exists, `ipc` does not yet.
void load_without_ipc(JscPage& page) {
  const std::array core_values{TemplateValue::json("os_name", "\"windows\""),
                               TemplateValue::json("protocol_scheme", "\"http\"")};
  page.load({std::string(embedded_script("marker")),
             fill_template(embedded_script("core"), core_values)});
}

// The invoke script and the scripts that define `ipc`.
void load_ipc(JscPage& page) {
  // The invoke script is picked by its position, so a change in the order of bridge_scripts has to
  // be followed here.
  const auto scripts = bridge_scripts(values_with("k"));
  page.load(
      {scripts[2].source,
       fill_template(embedded_script("pattern"),
                     std::array{TemplateValue::json("pattern", R"({"pattern":"brownfield"})")}),
       std::string(embedded_script("ipc"))});
}

TEST(BridgePageQueue, CallsMadeBeforeIpcExistsWaitForIt) {
  JscPage page;
  load_without_ipc(page);
  page.eval(
      "window.__SHELL_INTERNALS__.invoke('plugin:app|version');"
      "window.__SHELL_INTERNALS__.invoke('plugin:app|name');");
  // Two waiting calls share one timer of 50 ms; a second call must not start a second one.
  EXPECT_EQ(page.json("__log.timers.map((t) => t.ms)"), nlohmann::json::parse("[50]"));
  EXPECT_EQ(page.run_timers(), 1);  // still no ipc: polls again
  EXPECT_EQ(page.json("__log.timers.map((t) => t.ms)"), nlohmann::json::parse("[50]"));

  load_ipc(page);
  // Defining ipc does not send the queue by itself. The calls leave at the next tick of the timer,
  // in the order they were made.
  EXPECT_EQ(page.fetch_count(), 0);
  EXPECT_EQ(page.run_timers(), 1);
  ASSERT_EQ(page.fetch_count(), 2);
  EXPECT_EQ(page.fetch(0).url, "http://ipc.localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(page.fetch(1).url, "http://ipc.localhost/plugin%3Aapp%7Cname");
  // No timer is left once the queue is empty, so the page does not go on polling.
  EXPECT_EQ(page.run_timers(), 0);
}

// The queue is emptied in one go, so an exception from `b` must not end the loop: `a` and `c` are
// still sent, and `b` rejects with the TypeError that JSON.stringify throws for a cycle.
TEST(BridgePageQueue, AnUnencodableQueuedCallRejectsAndTheOthersAreSent) {
  JscPage page;
  load_without_ipc(page);
  page.eval(
      "var settled = {}; var cyclic = {}; cyclic.self = cyclic;"
      "for (const [name, payload] of [['a', {}], ['b', cyclic], ['c', {}]]) "
      "window.__SHELL_INTERNALS__.invoke('plugin:app|' + name, payload).then("
      "() => { settled[name] = 'ok'; }, (e) => { settled[name] = String(e); });");
  load_ipc(page);
  EXPECT_EQ(page.run_timers(), 1);
  ASSERT_EQ(page.fetch_count(), 2);
  EXPECT_EQ(page.fetch(0).url, "http://ipc.localhost/plugin%3Aapp%7Ca");
  EXPECT_EQ(page.fetch(1).url, "http://ipc.localhost/plugin%3Aapp%7Cc");
  const nlohmann::json settled = page.json("settled");
  ASSERT_TRUE(settled.contains("b")) << settled;
  EXPECT_TRUE(settled["b"].get<std::string>().starts_with("TypeError")) << settled;
}

TEST_F(BridgePage, EventsReachTheirListeners) {
  page_.eval(
      "var got = []; var h1 = window.__SHELL_INTERNALS__.transformCallback((e) => "
      "got.push(JSON.stringify(e)));"
      "var h2 = window.__SHELL_INTERNALS__.transformCallback((e) => got.push(JSON.stringify(e)));");
  const auto h1 = static_cast<std::uint32_t>(std::stoul(page_.eval("h1")));
  const auto h2 = static_cast<std::uint32_t>(std::stoul(page_.eval("h2")));
  HostEvents events(host_.webviews);
  ASSERT_TRUE(events.listen("main", "shell://resize", EventTarget::any(), h1));
  ASSERT_TRUE(events.listen("main", "shell://resize", EventTarget::window("main"), h2));
  host_.run_evaluations();
  // The table of listeners exists but hides its entries from Object.keys, so page code that lists
  // it sees nothing.
  EXPECT_EQ(
      page_.json("Object.keys(window.__internal_unstable_listeners_object_id__['shell://resize'])"),
      nlohmann::json::array());  // not enumerable
  // An event for window "main" reaches both the listener for any target and the one for that
  // window. The payload comes out as height before width because nlohmann::json sorts the keys of
  // an object.
  events.emit_to_window("main", "shell://resize", {{"width", 1}, {"height", 2}});
  host_.run_evaluations();
  EXPECT_EQ(
      page_.json("got"),
      nlohmann::json({R"({"event":"shell://resize","payload":{"height":2,"width":1},"id":0})",
                      R"({"event":"shell://resize","payload":{"height":2,"width":1},"id":1})"}));

  // unregisterListener drops the page callback; a later event only warns.
  page_.eval(
      "got = []; window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('shell://resize', 0);"
      "window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('nothing', 5);");
  // The host still knows both listeners, so it delivers to ids 0 and 1. The callback behind 0 is
  // gone from the page, which gives the one warning; removing a listener for the unknown event
  // 'nothing' was silent.
  events.emit("shell://resize", nullptr);
  host_.run_evaluations();
  EXPECT_EQ(page_.json("got"),
            nlohmann::json({R"({"event":"shell://resize","payload":null,"id":1})"}));
  EXPECT_EQ(page_.warnings().size(), 1u);
}

// Scripts for events can reach a page that has not run the bridge scripts, so they check for the
// delivery function and do not throw when it is missing.
TEST(BridgePageEvents, AnEmitScriptWithoutTheDeliveryFunctionDoesNothing) {
  JscPage page;
  EXPECT_EQ(page.eval(emit_script("shell://resize", "null", {0})), "undefined");
}

class DragRegion : public BridgePage {
 protected:
  // Presses on path[0] with `detail` clicks; returns the commands the page sent.
  std::vector<std::string> press(std::string_view path, int detail = 1, int button = 0) {
    // Only fetches made after this point belong to this press, so a test can press many times on
    // the same page.
    const int before = page_.fetch_count();
    // Calls the recorded mousedown listeners directly with an imitation event. __prevented is
    // reset on each press and so tells about the last one only.
    page_.eval(
        "var __prevented = false; document.listeners.filter((l) => l.type === 'mousedown')"
        ".forEach((l) => l.fn({ button: " +
        std::to_string(button) + ", detail: " + std::to_string(detail) + ", composedPath: () => " +
        std::string(path) +
        ", preventDefault() { __prevented = true; }, stopImmediatePropagation() {} }))");
    std::vector<std::string> commands;
    for (int i = before; i < page_.fetch_count(); ++i) commands.push_back(page_.fetch(i).url);
    return commands;
  }
};

TEST_F(DragRegion, WalksTheComposedPath) {
  const std::string drag = "http://ipc.localhost/plugin%3Awindow%7Cstart_dragging";
  const std::string maximize = "http://ipc.localhost/plugin%3Awindow%7Cinternal_toggle_maximize";
  using V = std::vector<std::string>;
  EXPECT_EQ(page_.json("document.listeners.map((l) => l.type)"),
            nlohmann::json::parse(R"(["mousedown"])"));
  const std::string region = "new HTMLElement('DIV', { 'data-shell-drag-region': '' })";
  EXPECT_EQ(press("[" + region + ", window]"), V{drag});
  EXPECT_EQ(page_.eval("__prevented"), "true");
  // One click drags and a second toggles maximizing, while a third does nothing. A button other
  // than 0 is ignored.
  EXPECT_EQ(press("[" + region + "]", 2), V{maximize});
  EXPECT_EQ(press("[" + region + "]", 3), V{});
  EXPECT_EQ(press("[" + region + "]", 1, 2), V{});
  EXPECT_EQ(press("[new HTMLElement('DIV', { 'data-shell-drag-region': 'true' })]"), V{drag});
  // A child of a plain region: no drag.
  EXPECT_EQ(press("[new HTMLElement('SPAN'), " + region + "]"), V{});
  EXPECT_EQ(page_.eval("__prevented"), "false");
  // "deep" covers children, but not clickable ones.
  const std::string deep = "new HTMLElement('DIV', { 'data-shell-drag-region': 'deep' })";
  // The walk starts at the element pressed and goes outwards. A plain region counts only when it
  // was pressed itself, whereas "deep" is also found from a child, provided no clickable element
  // comes first. A tabindex of -1 or a contenteditable of 'false' does not make an element
  // clickable.
  EXPECT_EQ(press("[new HTMLElement('SPAN'), " + deep + "]"), V{drag});
  EXPECT_EQ(press("[new HTMLElement('BUTTON'), " + deep + "]"), V{});
  EXPECT_EQ(press("[new HTMLElement('SPAN', { role: 'tab' }), " + deep + "]"), V{});
  EXPECT_EQ(press("[new HTMLElement('SPAN', { tabindex: '0' }), " + deep + "]"), V{});
  EXPECT_EQ(press("[new HTMLElement('SPAN', { tabindex: '-1' }), " + deep + "]"), V{drag});
  EXPECT_EQ(press("[new HTMLElement('SPAN', { contenteditable: '' }), " + deep + "]"), V{});
  EXPECT_EQ(press("[new HTMLElement('SPAN', { contenteditable: 'false' }), " + deep + "]"),
            V{drag});
  // "false" stops; other values pass on, even on clickable elements.
  EXPECT_EQ(press("[new HTMLElement('SPAN', { 'data-shell-drag-region': 'false' }), " + deep + "]"),
            V{});
  // Having the attribute, even with an unknown value, lets the walk pass a button that would
  // otherwise stop it.
  EXPECT_EQ(
      press("[new HTMLElement('BUTTON', { 'data-shell-drag-region': 'other' }), " + deep + "]"),
      V{drag});
  // A composed path also holds things that are not elements, such as the document and the window,
  // so they are stepped over.
  EXPECT_EQ(press("[{ notAnElement: true }, " + deep + "]"), V{drag});
  EXPECT_EQ(press("[new HTMLElement('SPAN')]"), V{});
}

}  // namespace
}  // namespace quillmere
