#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "access/call.h"
#include "base/error.h"
#include "base/http_message.h"
#include "bridge/call_sink.h"
#include "bridge/webview_scripts.h"

namespace quillmere {

// Gives the response to one `ipc` scheme request; may be called after the handler has
// returned, from any thread.
using SchemeResponder = std::function<void(HttpResponse)>;

// The call in a POST to the `ipc` scheme (the request in its canonical form
// "ipc://localhost/<encoded command key>"). The error is the text the page receives.
// `request` is taken apart: its body moves into the call.
Result<Call> read_scheme_call(HttpRequest& request);

// The scheme response for a command's answer: status 200, Shell-Response "ok" or "error".
HttpResponse scheme_answer_response(Answer answer);

// A "text/plain" response with the headers every `ipc` response carries.
HttpResponse ipc_text_response(int status, std::string_view text);

// The answer to a request whose sending web view cannot be found (500).
HttpResponse webview_not_found_response();

// The `ipc` scheme: reads each request and hands the call to the sink, whose answer becomes
// the response.
class IpcSchemeHandler {
 public:
  explicit IpcSchemeHandler(CallSink sink) : sink_(std::move(sink)) {}

  // `sender` is the web view that sent the request, or null when the host cannot name it.
  void handle(HttpRequest request, const WebviewRef* sender, SchemeResponder respond) const;

 private:
  CallSink sink_;
};

}  // namespace quillmere
