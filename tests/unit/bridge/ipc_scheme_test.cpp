/*
 * Drives IpcSchemeHandler, which turns a page's HTTP request into a Call for a sink and the sink's
 * answer into an HTTP response. The tests begin with one valid request, change a single aspect,
 * and look at what reached the sink and what came back. A request that cannot be read is answered
 * directly and never reaches the sink. One that can be read gets its response only when the call
 * is answered, at once or later.
 */
#include "bridge/ipc_scheme.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quillmere {
namespace {

std::string text_of(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
Bytes bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The valid baseline: unchanged, it yields the command plugin:app|version, with the colon and bar
// percent-encoded in the URL. Tests rely on its five headers and on the JSON content type, so a
// change here shifts their header counts and body checks.
HttpRequest version_request() {
  HttpRequest request;
  request.method = "POST";
  request.url = "ipc://localhost/plugin%3Aapp%7Cversion";
  request.headers = {{"Content-Type", "application/json"},
                     {"Shell-Callback", "1234"},
                     {"Shell-Error", "5678"},
                     {"Shell-Invoke-Key", "key"},
                     {"Origin", "https://results.example.org"}};
  request.body = bytes_of("{}");
  return request;
}

void remove_header(HttpRequest& request, std::string_view name) {
  std::erase_if(request.headers, [&](const auto& h) { return h.first == name; });
}
// Removes first, so that the request never carries two headers of this name; the new one goes to
// the end.
void set_header(HttpRequest& request, std::string_view name, std::string value) {
  remove_header(request, name);
  request.headers.emplace_back(name, std::move(value));
}

// Runs the handler with a recording sink; the sink answers with `answer` when given.
struct Exchange {
  std::vector<Call> calls;
  std::optional<HttpResponse> response;
  // Counted separately, because the optional above would hide a second response by overwriting the
  // first.
  int responses = 0;
};

// A null sender means the default webview \"main\"; passing no_sender as well makes the handler
// really receive null. The response callback refers to the local exchange, so a call has to be
// answered inside this function. A test that answers later sets up its own handler, as
// AnswersMayComeLater does.
Exchange run(HttpRequest request, std::optional<Answer> answer = std::nullopt,
             const WebviewRef* sender = nullptr, bool no_sender = false) {
  static const WebviewRef kMain{"main", "main"};
  if (sender == nullptr && !no_sender) sender = &kMain;
  Exchange exchange;
  IpcSchemeHandler handler([&](Call call) {
    // Answer before the move below, which leaves the call empty.
    if (answer) call.answer(*answer);
    exchange.calls.push_back(std::move(call));
  });
  handler.handle(std::move(request), sender, [&](HttpResponse response) {
    exchange.response = std::move(response);
    ++exchange.responses;
  });
  return exchange;
}

// Applies to errors as well as successes: without the first header a page of another origin could
// not read the response at all, and without the second its script could not see Shell-Response.
void expect_cors(const HttpResponse& response) {
  EXPECT_EQ(find_header(response.headers, "Access-Control-Allow-Origin"), "*");
  EXPECT_EQ(find_header(response.headers, "Access-Control-Expose-Headers"), "Shell-Response");
}

TEST(IpcScheme, ReadsTheCallAndAnswersARefusal) {
  const auto exchange =
      run(version_request(), Answer::error_text("Command plugin:app|version not allowed by ACL"));
  ASSERT_EQ(exchange.calls.size(), 1u);
  const Call& call = exchange.calls[0];
  EXPECT_EQ(call.command, "plugin:app|version");
  EXPECT_EQ(call.callback, 1234u);
  EXPECT_EQ(call.error, 5678u);
  EXPECT_EQ(call.invoke_key, "key");
  // The page's URL is taken from the Origin header, not from the request URL, whose scheme is ipc.
  EXPECT_EQ(call.page_url.scheme, "https");
  EXPECT_EQ(call.window_label, "main");
  EXPECT_EQ(call.webview_label, "main");
  EXPECT_EQ(std::get<nlohmann::json>(call.body), nlohmann::json::object());
  EXPECT_EQ(call.headers.size(), 5u);

  ASSERT_TRUE(exchange.response);
  const HttpResponse& response = *exchange.response;
  // A refused command is still HTTP 200; the page tells failure from success by Shell-Response.
  // The error text arrives as a JSON string, hence the quotes in the body.
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(find_header(response.headers, "Shell-Response"), "error");
  EXPECT_EQ(find_header(response.headers, "Content-Type"), "application/json");
  expect_cors(response);
  EXPECT_EQ(text_of(response.body), "\"Command plugin:app|version not allowed by ACL\"");
}

TEST(IpcScheme, AnswersMayComeLater) {
  std::optional<Call> kept;
  std::optional<HttpResponse> response;
  IpcSchemeHandler handler([&](Call call) { kept = std::move(call); });
  const WebviewRef sender{"main", "main"};
  // The handler returns without responding. The kept call carries what it needs to answer, so the
  // response appears only at kept->answer, and bytes go out raw as an octet stream.
  handler.handle(version_request(), &sender, [&](HttpResponse r) { response = std::move(r); });
  EXPECT_FALSE(response);
  ASSERT_TRUE(kept);
  kept->answer(Answer::ok_bytes({1, 2, 3}));
  ASSERT_TRUE(response);
  EXPECT_EQ(find_header(response->headers, "Shell-Response"), "ok");
  EXPECT_EQ(find_header(response->headers, "Content-Type"), "application/octet-stream");
  EXPECT_EQ(response->body, (Bytes{1, 2, 3}));
}

TEST(IpcScheme, AnUnansweredCallGetsNoResponse) {
  const auto exchange = run(version_request());
  EXPECT_EQ(exchange.calls.size(), 1u);
  // No default response is made up for a call that is still open.
  EXPECT_EQ(exchange.responses, 0);
}

TEST(IpcScheme, SuccessWithJson) {
  const auto exchange = run(version_request(), Answer::ok_json("{\"a\":1}"));
  ASSERT_TRUE(exchange.response);
  // The JSON text is passed on as it is, without being quoted a second time.
  EXPECT_EQ(find_header(exchange.response->headers, "Shell-Response"), "ok");
  EXPECT_EQ(find_header(exchange.response->headers, "Content-Type"), "application/json");
  EXPECT_EQ(text_of(exchange.response->body), "{\"a\":1}");
}

TEST(IpcScheme, AnswersThePreflight) {
  HttpRequest request = version_request();
  // The request keeps its callback headers and body, yet the method alone decides: no call is
  // made. The wildcard for allowed headers lets the page send its own Shell headers in the real
  // request.
  request.method = "OPTIONS";
  const auto exchange = run(std::move(request));
  EXPECT_TRUE(exchange.calls.empty());
  ASSERT_TRUE(exchange.response);
  EXPECT_EQ(exchange.response->status, 200);
  EXPECT_TRUE(exchange.response->body.empty());
  EXPECT_EQ(find_header(exchange.response->headers, "Access-Control-Allow-Headers"), "*");
  expect_cors(*exchange.response);
}

TEST(IpcScheme, RefusesOtherMethods) {
  HttpRequest request = version_request();
  request.method = "GET";
  const auto exchange = run(std::move(request));
  EXPECT_TRUE(exchange.calls.empty());
  ASSERT_TRUE(exchange.response);
  EXPECT_EQ(exchange.response->status, 405);
  EXPECT_EQ(find_header(exchange.response->headers, "Content-Type"), "text/plain");
  EXPECT_EQ(text_of(exchange.response->body), "only POST and OPTIONS are allowed");
  expect_cors(*exchange.response);
}

TEST(IpcScheme, NeedsTheSendingWebview) {
  // The call's window and webview labels come from the sender, so without one the request fails
  // even though everything in it is valid.
  const auto exchange = run(version_request(), std::nullopt, nullptr, /*no_sender=*/true);
  EXPECT_TRUE(exchange.calls.empty());
  ASSERT_TRUE(exchange.response);
  EXPECT_EQ(exchange.response->status, 500);
  EXPECT_EQ(text_of(exchange.response->body), "failed to acquire webview reference");
  expect_cors(*exchange.response);
}

struct Rejection {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(HttpRequest&);
  const char* text;
};

// Each entry spoils a fresh valid request. A header can fail in three ways with different texts:
// missing, not text (a control character or a non-ASCII byte), or text of the wrong form. So
// \"1\\n\" counts as not text, while \"12a\" is text but no number. Ids are decimal and must fit
// 32 unsigned bits: 4294967296 is one more than the largest, 4294967295. An empty or negative
// value is refused too.
const Rejection kRejections[] = {
    {"no invoke key", [](HttpRequest& r) { remove_header(r, "Shell-Invoke-Key"); },
     "missing Shell-Invoke-Key header"},
    {"invoke key not text", [](HttpRequest& r) { set_header(r, "Shell-Invoke-Key", "k\x7f"); },
     "Shell invoke key header value must be a string"},
    {"no origin", [](HttpRequest& r) { remove_header(r, "Origin"); }, "missing Origin header"},
    {"origin not text", [](HttpRequest& r) { set_header(r, "Origin", "https://\xC3\xA9.org"); },
     "Origin header value must be a string"},
    {"origin not a URL", [](HttpRequest& r) { set_header(r, "Origin", "results.example.org"); },
     "Origin header is not a valid URL"},
    {"no callback", [](HttpRequest& r) { remove_header(r, "Shell-Callback"); },
     "missing Shell-Callback header"},
    {"callback not text", [](HttpRequest& r) { set_header(r, "Shell-Callback", "1\n"); },
     "Shell callback header value must be a string"},
    {"callback 12a", [](HttpRequest& r) { set_header(r, "Shell-Callback", "12a"); },
     "Shell callback header value must be a numeric string"},
    {"callback too large", [](HttpRequest& r) { set_header(r, "Shell-Callback", "4294967296"); },
     "Shell callback header value must be a numeric string"},
    {"callback negative", [](HttpRequest& r) { set_header(r, "Shell-Callback", "-1"); },
     "Shell callback header value must be a numeric string"},
    {"callback empty", [](HttpRequest& r) { set_header(r, "Shell-Callback", ""); },
     "Shell callback header value must be a numeric string"},
    {"no error id", [](HttpRequest& r) { remove_header(r, "Shell-Error"); },
     "missing Shell-Error header"},
    {"error id not text", [](HttpRequest& r) { set_header(r, "Shell-Error", "\x01"); },
     "Shell error header value must be a string"},
    {"error id not numeric", [](HttpRequest& r) { set_header(r, "Shell-Error", "0x10"); },
     "Shell error header value must be a numeric string"},
    {"text/plain", [](HttpRequest& r) { set_header(r, "Content-Type", "text/plain"); },
     "content type text/plain is not implemented"},
    {"not a media type", [](HttpRequest& r) { set_header(r, "Content-Type", "json"); },
     "unknown content type"},
    // Content type is read before every header: it decides first.
    {"bad type and no key",
     [](HttpRequest& r) {
       // Both parts are broken on purpose; the text that comes back shows which was read first.
       set_header(r, "Content-Type", "nonsense");
       remove_header(r, "Shell-Invoke-Key");
     },
     "unknown content type"},
    // The headers are read in order: the invoke key before the callback ids.
    {"no key and no callback",
     [](HttpRequest& r) {
       remove_header(r, "Shell-Invoke-Key");
       remove_header(r, "Shell-Callback");
     },
     "missing Shell-Invoke-Key header"},
    {"no origin and no callback",
     [](HttpRequest& r) {
       // Shows that the origin, too, is read before the callback ids.
       remove_header(r, "Origin");
       remove_header(r, "Shell-Callback");
     },
     "missing Origin header"},
};

TEST(IpcScheme, RejectsUnreadableRequestsWithTheStepText) {
  for (const Rejection& rejection : kRejections) {
    HttpRequest request = version_request();
    rejection.change(request);
    const auto exchange = run(std::move(request));
    // The sink must stay untouched: a half-read request never becomes a call.
    EXPECT_TRUE(exchange.calls.empty()) << rejection.what;
    ASSERT_TRUE(exchange.response) << rejection.what;
    EXPECT_EQ(exchange.response->status, 500) << rejection.what;
    EXPECT_EQ(find_header(exchange.response->headers, "Content-Type"), "text/plain");
    EXPECT_EQ(text_of(exchange.response->body), rejection.text) << rejection.what;
    expect_cors(*exchange.response);
  }
}

TEST(IpcScheme, ReadsTheBodyByContentType) {
  {
    HttpRequest request = version_request();
    remove_header(request, "Content-Type");
    // Not valid JSON, to prove that a body without a content type is taken as bytes and never
    // parsed.
    request.body = bytes_of("{not json");
    const auto exchange = run(std::move(request));
    ASSERT_EQ(exchange.calls.size(), 1u);
    EXPECT_EQ(std::get<Bytes>(exchange.calls[0].body), bytes_of("{not json"));
  }
  {
    HttpRequest request = version_request();
    set_header(request, "Content-Type", "application/octet-stream");
    // Zero and 255 show that the bytes are neither cut at a null nor treated as text.
    request.body = {0, 255};
    const auto exchange = run(std::move(request));
    ASSERT_EQ(exchange.calls.size(), 1u);
    EXPECT_EQ(std::get<Bytes>(exchange.calls[0].body), (Bytes{0, 255}));
  }
  {
    HttpRequest request = version_request();
    // An empty body under the JSON type reads as an empty object, although empty text is not valid
    // JSON.
    request.body.clear();
    const auto exchange = run(std::move(request));
    ASSERT_EQ(exchange.calls.size(), 1u);
    EXPECT_EQ(std::get<nlohmann::json>(exchange.calls[0].body), nlohmann::json::object());
  }
  {
    HttpRequest request = version_request();
    request.body = bytes_of(R"({"a": [1, "b"]})");
    const auto exchange = run(std::move(request));
    ASSERT_EQ(exchange.calls.size(), 1u);
    // Compared as parsed values, so the spacing in the body does not matter.
    EXPECT_EQ(std::get<nlohmann::json>(exchange.calls[0].body),
              nlohmann::json::parse(R"({"a":[1,"b"]})"));
  }
  {
    // A content type with a control character is not text: read as raw bytes.
    HttpRequest request = version_request();
    set_header(request, "Content-Type", "application/json\x01");
    const auto exchange = run(std::move(request));
    ASSERT_EQ(exchange.calls.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<Bytes>(exchange.calls[0].body));
  }
}

TEST(IpcScheme, AnUnparsableJsonBodyGivesTheParserText) {
  HttpRequest request = version_request();
  // Cut off after the colon, so the parser runs out of input.
  request.body = bytes_of("{\"a\":");
  const auto exchange = run(std::move(request));
  EXPECT_TRUE(exchange.calls.empty());
  ASSERT_TRUE(exchange.response);
  EXPECT_EQ(exchange.response->status, 500);
  const std::string text = text_of(exchange.response->body);
  // Only this part is checked, since the rest of the message is the JSON library's own wording.
  EXPECT_NE(text.find("parse error"), std::string::npos) << text;
}

TEST(IpcScheme, RefusesBodiesOverTheLimitBeforeReadingThem) {
  struct Case {
    std::string content_type;
    std::size_t size;
    bool refused;
  };
  // The limit itself is still accepted and one byte more is refused, for both content types.
  const Case cases[] = {
      {"application/json", kMaxRequestBody + 1, true},
      {"application/octet-stream", kMaxRequestBody + 1, true},
      {"application/octet-stream", kMaxRequestBody, false},
      {"application/json", kMaxRequestBody, false},
  };
  for (const Case& c : cases) {
    HttpRequest request = version_request();
    set_header(request, "Content-Type", c.content_type);
    // A JSON string that fills the body exactly.
    request.body.assign(c.size, 'a');
    // The quotes make the body valid JSON at either size, so a refusal can only come from its
    // length and not from the parser.
    request.body.front() = '"';
    request.body.back() = '"';
    const auto exchange = run(std::move(request));
    // Either a response or a call must exist; a request that produced neither would leave the page
    // waiting.
    ASSERT_TRUE(exchange.response || !exchange.calls.empty()) << c.content_type;
    if (c.refused) {
      EXPECT_TRUE(exchange.calls.empty());
      ASSERT_TRUE(exchange.response);
      EXPECT_EQ(exchange.response->status, 500);
      EXPECT_EQ(text_of(exchange.response->body), "request body is larger than 4194304 bytes");
      expect_cors(*exchange.response);
    } else {
      EXPECT_EQ(exchange.calls.size(), 1u) << c.content_type << " " << c.size;
    }
  }
}

TEST(IpcScheme, DecodesTheCommandKey) {
  struct Case {
    std::string url;
    std::string command;
  };
  // The command is the decoded path without its leading slash or the query. %FF is not valid UTF-8
  // and becomes U+FFFD, the bytes EF BF BD. That expected text is split into two literals because
  // the b would otherwise be read as another hex digit of the escape. An empty command is passed
  // on, not refused here.
  const Case cases[] = {
      {"ipc://localhost/plugin%3Awindow%7Cstart_dragging", "plugin:window|start_dragging"},
      {"ipc://localhost/plugin%3A__SHELL_CHANNEL__%7Cfetch", "plugin:__SHELL_CHANNEL__|fetch"},
      {"ipc://localhost/%E2%9C%93", "\xE2\x9C\x93"},
      {"ipc://localhost/a%FFb",
       "a\xEF\xBF\xBD"
       "b"},
      {"ipc://localhost/", ""},
      {"ipc://localhost/cmd?x=1", "cmd"},
  };
  for (const Case& c : cases) {
    HttpRequest request = version_request();
    request.url = c.url;
    const auto exchange = run(std::move(request));
    ASSERT_EQ(exchange.calls.size(), 1u) << c.url;
    EXPECT_EQ(exchange.calls[0].command, c.command) << c.url;
  }
}

TEST(IpcScheme, KeepsEveryRequestHeaderOnTheCall) {
  HttpRequest request = version_request();
  // A header the handler has no use for itself must still reach the command: five from the
  // baseline plus this one make six.
  request.headers.emplace_back("Shell-Channel-Id", "7");
  const auto exchange = run(std::move(request));
  ASSERT_EQ(exchange.calls.size(), 1u);
  EXPECT_EQ(find_header(exchange.calls[0].headers, "Shell-Channel-Id"), "7");
  EXPECT_EQ(exchange.calls[0].headers.size(), 6u);
}

}  // namespace
}  // namespace quillmere
