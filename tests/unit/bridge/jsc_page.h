#pragma once

// A page without a display: a JavaScriptCore context with a minimal `window` and the few
// browser facilities the bridge scripts use (crypto, timers, fetch, console, a message port,
// a document that collects listeners), each recording what the page does with it.

#include <jsc/jsc.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/http_message.h"
#include "bridge/page_script.h"

namespace quillmere::testing {

class JscPage {
 public:
  JscPage();
  ~JscPage();
  JscPage(const JscPage&) = delete;
  JscPage& operator=(const JscPage&) = delete;

  // Evaluates `script` and returns its value as text, or "!" followed by the exception's
  // message when it throws.
  std::string eval(std::string_view script);
  // The value of `expression` as JSON (JSON.stringify).
  nlohmann::json json(std::string_view expression);
  void load(const std::vector<std::string>& scripts);
  // Runs the scripts as a web view runs them in a main or in a child frame: a child frame
  // skips those for the main frame only.
  enum class Frame { kMain, kChild };
  void load(const std::vector<PageScript>& scripts, Frame frame = Frame::kMain);
  // Runs the timers that are due (all of them: the page's only timer is the 50 ms poll).
  int run_timers();

  // One fetch the page made, and the way to settle it.
  struct Fetch {
    std::string url;
    std::string method;
    HeaderList headers;
    Bytes body;
    bool body_is_text = false;  // a string body (JSON text) rather than bytes
  };
  int fetch_count();
  Fetch fetch(int index);
  void respond(int index, const HttpResponse& response);
  void fail_fetch(int index, std::string_view message);

  std::vector<std::string> warnings() { return json("__log.warn").get<std::vector<std::string>>(); }
  std::vector<std::string> errors() { return json("__log.error").get<std::vector<std::string>>(); }
  std::vector<std::string> posted() { return json("__log.posted").get<std::vector<std::string>>(); }

 private:
  JSCContext* context_;
};

}  // namespace quillmere::testing
