#pragma once

// The page bridge's objects behind the host's PageBridge interface: scripts, the `ipc` scheme,
// the message port and host events come from bridge/, the `shell` scheme from the local
// content handler that start-up supplies. It also gives the bridge its view of the host's
// web views.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/content_lookup.h"
#include "app/local_content_handler.h"
#include "app/security_settings.h"
#include "bridge/host_events.h"
#include "bridge/ipc_scheme.h"
#include "bridge/post_message.h"
#include "bridge/webview_scripts.h"
#include "host/page_bridge.h"

namespace quillmere {

class BridgeAdapter : public PageBridge, public WebviewScripts {
 public:
  struct Parts {
    std::string invoke_key;
    bool freeze_prototype = false;
    HostEvents* events = nullptr;
    const IpcSchemeHandler* ipc = nullptr;
    const PostMessageHandler* post_message = nullptr;
    // The local origin's content; each web view gets a handler of its own, made with the
    // web view and kept until it closes. Without it the local origin is not served.
    const ContentLookup* content = nullptr;
    const SecuritySettings* security = nullptr;
  };

  // The bridge objects take this adapter as their WebviewScripts, so they are made after it
  // and connected here, before the host runs.
  void connect(Parts parts) { parts_ = std::move(parts); }

  // PageBridge
  std::vector<PageScript> scripts_for(const WebviewIdentity& webview) override;
  void webview_created(const WebviewIdentity& webview, ScriptEvaluator evaluate) override;
  void webview_closed(std::string_view webview_label) override;
  void handle_scheme_request(const WebviewIdentity& webview, HttpRequest request,
                             std::shared_ptr<WebviewResponder> responder) override;
  void handle_web_message(const WebviewIdentity& webview, std::string text,
                          std::string page_address) override;
  void emit(std::string_view event, const nlohmann::json& payload,
            const EventRecipients& recipients) override;
  bool close_held_back(std::string_view window_label) override;

  // WebviewScripts
  bool evaluate(std::string_view webview_label, std::string script) override;
  std::vector<std::string> webview_labels() const override;

 private:
  Parts parts_;
  // The tables of live web views are read by the bridge's callers on other threads.
  mutable std::mutex mutex_;
  std::map<std::string, ScriptEvaluator, std::less<>> evaluators_;
  std::map<std::string, LocalContentHandler, std::less<>> local_content_;
};

}  // namespace quillmere
