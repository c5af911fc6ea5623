/*
 * Connects the host's web view callbacks to the bridge objects in parts_, and gives those objects
 * a way to run scripts in live web views. webview_created enters a web view in two tables keyed by
 * label, webview_closed removes it, and evaluate and local content requests look it up in between.
 * mutex_ guards those tables but not parts_, so connect has to finish before other threads call
 * in. Script evaluators, responders and the events object are called with the lock released.
 */
#include "host/bridge_adapter.h"

#include <optional>

#include "app/window_origin.h"
#include "base/local_schemes.h"
#include "base/url/url.h"
#include "bridge/bridge_scripts.h"

namespace quillmere {

namespace {

constexpr std::string_view kUnknownScheme = "the shell serves no such scheme";

WebviewRef reference(const WebviewIdentity& webview) {
  return {webview.window_label, webview.webview_label};
}

}  // namespace

std::vector<PageScript> BridgeAdapter::scripts_for(const WebviewIdentity& webview) {
  BridgeScriptValues values;
  values.invoke_key = parts_.invoke_key;
  values.os_name = webview.os_name;
  values.window_label = webview.window_label;
  values.webview_label = webview.webview_label;
  values.use_https_scheme = webview.use_https_scheme;
  values.freeze_prototype = parts_.freeze_prototype;
  return bridge_scripts(values);
}

void BridgeAdapter::webview_created(const WebviewIdentity& webview, ScriptEvaluator evaluate) {
  std::lock_guard lock(mutex_);
  // A label used again takes the new evaluator in place of the old one.
  evaluators_.insert_or_assign(webview.webview_label, std::move(evaluate));
  if (parts_.content != nullptr && parts_.security != nullptr) {
    // The window origin is the start address's, fixed when the web view was prepared.
    const auto start = parse_url(webview.start_address);
    // A start address that does not parse gets "null", the text browsers use for an opaque origin.
    std::string origin = start ? window_origin(*start, webview.use_https_scheme) : "null";
    // try_emplace leaves an existing entry untouched, so without this erase a reused label would
    // keep a handler with the previous origin.
    local_content_.erase(webview.webview_label);
    local_content_.try_emplace(webview.webview_label, *parts_.content, *parts_.security,
                               std::move(origin));
  }
}

void BridgeAdapter::webview_closed(std::string_view webview_label) {
  {
    // The inner block ends the lock before the events object is told. Should that call lead back
    // to evaluate or webview_labels, it would otherwise block on this non-recursive mutex; by then
    // the label is gone and evaluate returns false for it.
    std::lock_guard lock(mutex_);
    if (auto found = evaluators_.find(webview_label); found != evaluators_.end()) {
      evaluators_.erase(found);
    }
    if (auto found = local_content_.find(webview_label); found != local_content_.end()) {
      local_content_.erase(found);
    }
  }
  if (parts_.events != nullptr) parts_.events->webview_closed(webview_label);
}

void BridgeAdapter::handle_scheme_request(const WebviewIdentity& webview, HttpRequest request,
                                          std::shared_ptr<WebviewResponder> responder) {
  // A prefix whose part is not connected falls through to the last branch, so an `ipc` request
  // without parts_.ipc is answered like an unknown scheme.
  if (request.url.starts_with(kIpcPrefix) && parts_.ipc != nullptr) {
    const WebviewRef sender = reference(webview);
    // `sender` is a local, so the pointer is good only until this call returns. The lambda shares
    // ownership of the responder, which keeps it alive for a late answer.
    parts_.ipc->handle(std::move(request), &sender, [responder](HttpResponse response) {
      responder->respond(std::move(response));
    });
  } else if (request.url.starts_with(kLocalOriginPrefix) && parts_.content != nullptr) {
    std::optional<HttpResponse> response;
    {
      // The handler runs under the lock because webview_closed could otherwise erase it in
      // mid-request; the response is sent after unlocking. A label with no entry, as when
      // parts_.security was null at creation, gets the not-found response.
      std::lock_guard lock(mutex_);
      if (auto found = local_content_.find(webview.webview_label); found != local_content_.end()) {
        response = found->second.handle(request);
      }
    }
    responder->respond(response ? std::move(*response) : webview_not_found_response());
  } else {
    responder->respond(plain_text_response(500, kUnknownScheme));
  }
}

void BridgeAdapter::handle_web_message(const WebviewIdentity& webview, std::string text,
                                       std::string page_address) {
  if (parts_.post_message == nullptr) return;
  parts_.post_message->handle(text, std::string_view(page_address), reference(webview));
}

void BridgeAdapter::emit(std::string_view event, const nlohmann::json& payload,
                         const EventRecipients& recipients) {
  if (parts_.events == nullptr) return;
  // An event whose payload cannot be serialised is not delivered; nothing else follows.
  switch (recipients.kind) {
    case EventRecipients::Kind::kAll:
      (void)parts_.events->emit(event, payload);
      break;
    case EventRecipients::Kind::kWindow:
      (void)parts_.events->emit_to_window(recipients.label, event, payload);
      break;
    case EventRecipients::Kind::kAnyLabel:
      (void)parts_.events->emit_to(EventTarget::any_label(recipients.label), event, payload);
      break;
    case EventRecipients::Kind::kWebview:
      (void)parts_.events->emit_to_webview(recipients.label, event, payload);
      break;
  }
}

// With no events object connected nothing can hold a close back, so the window may close.
bool BridgeAdapter::close_held_back(std::string_view window_label) {
  return parts_.events != nullptr && parts_.events->holds_close(window_label);
}

bool BridgeAdapter::evaluate(std::string_view webview_label, std::string script) {
  ScriptEvaluator evaluate;
  {
    std::lock_guard lock(mutex_);
    auto found = evaluators_.find(webview_label);
    if (found == evaluators_.end()) return false;
    // Copied so that the call below runs unlocked and may come back into this adapter. The copy
    // can therefore still run just after webview_closed has dropped the entry.
    evaluate = found->second;
  }
  return evaluate(script);
}

std::vector<std::string> BridgeAdapter::webview_labels() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> labels;
  for (const auto& [label, evaluate] : evaluators_) labels.push_back(label);
  return labels;
}

}  // namespace quillmere
