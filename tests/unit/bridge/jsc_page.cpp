/*
 * Runs page scripts in a JavaScriptCore context with a small imitation of a browser around them,
 * so that tests can play the host's side. A page is created, scripts are loaded, and whatever they
 * post, log, fetch or schedule is collected in the global __log. Nothing moves by itself: tests
 * run the timers and settle each fetch by its index. Everything goes through eval, which reports a
 * thrown exception as text starting with an exclamation mark.
 */
#include "jsc_page.h"

#include <gtest/gtest.h>

namespace quillmere::testing {
namespace {

// Defines the globals that scripts expect before any of them loads. A fetch returns a promise
// whose resolve and reject are stored with its record, so it stays pending until the test settles
// it. The random source starts from a fixed seed, which makes runs repeatable. Both the WebView2
// and the WebKit way of posting a message end in the same posted list.
constexpr std::string_view kPrelude = R"JS(
var window = globalThis;
var __log = { warn: [], error: [], posted: [], fetches: [], timers: [] };
var console = {
  warn: (...a) => __log.warn.push(a.map(String).join(' ')),
  error: (...a) => __log.error.push(a.map(String).join(' ')),
  log: () => {},
};
var __seed = 7;
var crypto = {
  getRandomValues(array) {
    for (let i = 0; i < array.length; i++) {
      __seed = (Math.imul(__seed, 1103515245) + 12345) >>> 0;
      array[i] = __seed;
    }
    return array;
  },
};
// Records by index, so that a page which replaces Array.prototype.push sees none of it.
function __record(list, item) { list[list.length] = item; return list.length; }
function setTimeout(fn, ms) { return __record(__log.timers, { fn, ms }); }
// Reads its options the way a browser's fetch does: dictionary members through ordinary
// property reads (inherited ones included), and headers through their iterator when they
// have one.
function fetch(url, init) {
  for (const member of ['body', 'cache', 'credentials', 'headers', 'integrity', 'keepalive',
                        'method', 'mode', 'redirect', 'referrer', 'referrerPolicy', 'signal',
                        'window']) {
    void init[member];
  }
  const headers = init.headers;
  if (headers != null && typeof headers[Symbol.iterator] === 'function') {
    for (const pair of headers) void pair;
  }
  return new Promise((resolve, reject) => __record(__log.fetches, { url, init, resolve, reject }));
}
class FakeHeaders {
  constructor(pairs) { this.map = new Map(pairs.map(([k, v]) => [k.toLowerCase(), v])); }
  get(name) { const v = this.map.get(name.toLowerCase()); return v === undefined ? null : v; }
}
function __response(status, headers, bytes) {
  const text = () => decodeURIComponent(escape(String.fromCharCode(...bytes)));
  return {
    status,
    headers: new FakeHeaders(headers),
    json: () => Promise.resolve().then(() => JSON.parse(text())),
    text: () => Promise.resolve(text()),
    arrayBuffer: () => Promise.resolve(new Uint8Array(bytes).buffer),
  };
}
window.chrome = { webview: { postMessage: (m) => __record(__log.posted, m) } };
window.webkit = { messageHandlers: { ipc: { postMessage: (m) => __record(__log.posted, m) } } };
class HTMLElement {
  constructor(tagName, attributes = {}) { this.tagName = tagName; this.attributes = attributes; }
  hasAttribute(name) { return Object.prototype.hasOwnProperty.call(this.attributes, name); }
  getAttribute(name) { return this.hasAttribute(name) ? this.attributes[name] : null; }
}
var document = {
  listeners: [],
  addEventListener(type, fn) { this.listeners.push({ type, fn }); },
};
)JS";

// JSON quoting turns any message into a literal that can be pasted into a script.
std::string json_text(const std::string& s) { return nlohmann::json(s).dump(); }

}  // namespace

JscPage::JscPage() : context_(jsc_context_new()) {
  const std::string result = eval(kPrelude);
  EXPECT_FALSE(result.starts_with("!")) << result;
}

JscPage::~JscPage() { g_object_unref(context_); }

std::string JscPage::eval(std::string_view script) {
  JSCValue* value =
      jsc_context_evaluate(context_, script.data(), static_cast<gssize>(script.size()));
  std::string out;
  // The exception stays on the context until cleared, and would make the next eval look failed as
  // well. The returned value and its text are owned here and released on every path.
  if (JSCException* exception = jsc_context_get_exception(context_)) {
    out = "!" + std::string(jsc_exception_get_message(exception));
    jsc_context_clear_exception(context_);
  } else {
    char* text = jsc_value_to_string(value);
    out = text ? text : "";
    g_free(text);
  }
  if (value) g_object_unref(value);
  return out;
}

nlohmann::json JscPage::json(std::string_view expression) {
  const std::string text = eval("JSON.stringify(" + std::string(expression) + ")");
  // JSON.stringify gives undefined for values JSON cannot express, and this maps them to null. A
  // real string \"undefined\" would arrive with quotes, so the two cannot be confused.
  if (text == "undefined") return nullptr;
  EXPECT_FALSE(text.starts_with("!")) << expression << ": " << text;
  // With exceptions off, unreadable text gives a discarded value instead of a throw.
  return nlohmann::json::parse(text, nullptr, false);
}

void JscPage::load(const std::vector<std::string>& scripts) {
  for (const std::string& script : scripts) {
    const std::string result = eval(script);
    // A failure leaves this function, so later scripts are not loaded; the calling test itself
    // goes on.
    ASSERT_FALSE(result.starts_with("!")) << result << "\n" << script;
  }
}

void JscPage::load(const std::vector<PageScript>& scripts, Frame frame) {
  for (const PageScript& script : scripts) {
    if (frame == Frame::kChild && script.main_frame_only) continue;
    const std::string result = eval(script.source);
    ASSERT_FALSE(result.starts_with("!")) << result << "\n" << script.source;
  }
}

// Runs the waiting timers in the order they were set, ignoring their delays, and returns how many
// there were. The list is emptied first, so a timer set by a callback waits for the next call. If
// a callback throws, the text from eval is no number and std::stoi throws.
int JscPage::run_timers() {
  return std::stoi(
      eval("(() => { const t = __log.timers.splice(0); t.forEach((x) => x.fn()); "
           "return t.length; })()"));
}

int JscPage::fetch_count() { return std::stoi(eval("__log.fetches.length")); }

// Reads one recorded request by its zero-based index. Headers may be a list of pairs or a plain
// object, and both become pairs. A text body is kept apart from a binary one by body_is_text; for
// a view on a buffer only the viewed range is taken.
JscPage::Fetch JscPage::fetch(int index) {
  const std::string f = "__log.fetches[" + std::to_string(index) + "]";
  const nlohmann::json record = json(
      "(() => { const f = " + f +
      "; const b = f.init.body; return { url: f.url, method: "
      "f.init.method, headers: Array.isArray(f.init.headers) ? f.init.headers : "
      "Object.entries(f.init.headers), text: typeof b === 'string', "
      "body: typeof b === 'string' ? b : Array.from(b instanceof ArrayBuffer ? new Uint8Array(b) "
      ": ArrayBuffer.isView(b) ? new Uint8Array(b.buffer, b.byteOffset, b.byteLength) : []) }; "
      "})()");
  Fetch out;
  out.url = record["url"];
  out.method = record["method"];
  for (const auto& pair : record["headers"]) out.headers.emplace_back(pair[0], pair[1]);
  out.body_is_text = record["text"];
  if (out.body_is_text) {
    const std::string body = record["body"];
    out.body.assign(body.begin(), body.end());
  } else {
    out.body = record["body"].get<Bytes>();
  }
  return out;
}

void JscPage::respond(int index, const HttpResponse& response) {
  // Starting from an array makes an empty header list print as [] and not null, on which the
  // page's pairs.map would fail.
  nlohmann::json headers = nlohmann::json::array();
  for (const auto& [name, value] : response.headers) headers.push_back({name, value});
  const nlohmann::json bytes = response.body;
  eval("__log.fetches[" + std::to_string(index) + "].resolve(__response(" +
       std::to_string(response.status) + ", " + headers.dump() + ", " + bytes.dump() + "))");
}

// Browsers reject a fetch with a TypeError when the network fails, so the page sees the same kind
// of error here.
void JscPage::fail_fetch(int index, std::string_view message) {
  eval("__log.fetches[" + std::to_string(index) + "].reject(new TypeError(" +
       json_text(std::string(message)) + "))");
}

}  // namespace quillmere::testing
