/*
 * Appends what the callbacks receive to public vectors, in call order, for a test to read.
 * Requests are not answered and scripts are not run here: the responders and evaluators are stored
 * so that the test can use them itself. The vectors have no lock, so calls and reads must not
 * overlap across threads.
 */
#pragma once

// A page bridge that records what the host asks of it and serves fixed scripts.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/page_bridge.h"

namespace quillmere::testing {

class RecordingPageBridge : public PageBridge {
 public:
  std::vector<PageScript> scripts_for(const WebviewIdentity& webview) override {
    identities.push_back(webview);
    return scripts;
  }
  void webview_created(const WebviewIdentity& webview, ScriptEvaluator evaluate) override {
    // The two lists grow together: evaluators[i] belongs to the web view labelled created[i].
    // Closing a web view removes neither entry.
    created.push_back(webview.webview_label);
    evaluators.push_back(std::move(evaluate));
  }
  void webview_closed(std::string_view label) override { closed.emplace_back(label); }
  void handle_scheme_request(const WebviewIdentity& webview, HttpRequest request,
                             std::shared_ptr<WebviewResponder> responder) override {
    // responders[i] answers requests[i], and its shared pointer keeps it alive while it is in the
    // list.
    requests.push_back({webview, std::move(request)});
    responders.push_back(std::move(responder));
  }
  void handle_web_message(const WebviewIdentity& webview, std::string text,
                          std::string page_address) override {
    messages.push_back({webview.webview_label, std::move(text), std::move(page_address)});
  }
  void emit(std::string_view event, const nlohmann::json& payload,
            const EventRecipients& recipients) override {
    events.push_back({std::string(event), payload, recipients});
  }
  bool close_held_back(std::string_view) override { return hold_close; }

  struct Request {
    WebviewIdentity webview;
    HttpRequest request;
  };
  struct Message {
    std::string webview_label;
    std::string text;
    std::string page_address;
  };
  struct Event {
    std::string name;
    nlohmann::json payload;
    EventRecipients recipients;
  };

  // The test sets scripts and hold_close; the lists after them are filled by the callbacks.
  std::vector<PageScript> scripts;
  bool hold_close = false;
  std::vector<WebviewIdentity> identities;
  std::vector<std::string> created;
  std::vector<ScriptEvaluator> evaluators;
  std::vector<std::string> closed;
  std::vector<Request> requests;
  std::vector<std::shared_ptr<WebviewResponder>> responders;
  std::vector<Message> messages;
  std::vector<Event> events;
};

}  // namespace quillmere::testing
