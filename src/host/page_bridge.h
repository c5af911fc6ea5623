#pragma once

// What the host needs from the page bridge: the scripts every document receives, the
// handlers of the served schemes and of posted messages, and the event emitter with its
// close hold-back query. Start-up adapts the bridge objects to this interface.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/http_message.h"
#include "host/event_payloads.h"
#include "host/webview/webview.h"

namespace quillmere {

// A web view as the bridge knows it.
struct WebviewIdentity {
  std::string window_label;
  std::string webview_label;
  std::string start_address;
  bool use_https_scheme = false;
  std::string os_name;  // the page scripts' name for the system it runs on
};

// Starts a script in one web view's page without waiting for it; false once the web view is
// gone. Any thread may call it: off the main thread the script is posted there (in call
// order), and true says the web view was alive when it was posted.
using ScriptEvaluator = std::function<bool(const std::string& script)>;

// The host calls every member on the main thread. The responder of a scheme request may be
// answered, or dropped unanswered, on any thread. Evaluators and responders post to the
// host's event loop, so neither is used once the host has returned from its run.
class PageBridge {
 public:
  virtual ~PageBridge() = default;
  // The document-creation scripts of a web view, in registration order.
  virtual std::vector<PageScript> scripts_for(const WebviewIdentity& webview) = 0;
  // The web view exists; `evaluate` reaches its page for the rest of its life.
  virtual void webview_created(const WebviewIdentity& webview, ScriptEvaluator evaluate) = 0;
  // The web view is gone; its listeners are dropped.
  virtual void webview_closed(std::string_view webview_label) = 0;
  // A request for "shell://localhost/..." or "ipc://localhost/...".
  virtual void handle_scheme_request(const WebviewIdentity& webview, HttpRequest request,
                                     std::shared_ptr<WebviewResponder> responder) = 0;
  virtual void handle_web_message(const WebviewIdentity& webview, std::string text,
                                  std::string page_address) = 0;
  virtual void emit(std::string_view event, const nlohmann::json& payload,
                    const EventRecipients& recipients) = 0;
  // Whether a page listens for the window's close request ("Window" or "WebviewWindow"
  // target with its label), which holds the close back.
  virtual bool close_held_back(std::string_view window_label) = 0;
};

}  // namespace quillmere
