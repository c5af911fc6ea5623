#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/http_message.h"
#include "base/url/url.h"
#include "bridge/call_sink.h"
#include "bridge/pending_body_store.h"
#include "bridge/webview_scripts.h"

namespace quillmere {

// A call as a page posts it through the message port.
struct PostedCall {
  std::string cmd;
  std::uint32_t callback = 0;
  std::uint32_t error = 0;
  nlohmann::json payload;
  HeaderList headers;                        // options.headers
  bool custom_protocol_ipc_blocked = false;  // options.customProtocolIpcBlocked
  std::string invoke_key;                    // __SHELL_INVOKE_KEY__
};

// Reads a posted text; the error says what is wrong with it.
Result<PostedCall> parse_posted_call(std::string_view text);

// The message-port path: reads each posted text, hands the call to the sink, and answers by
// evaluating scripts in the posting page.
class PostMessageHandler {
 public:
  PostMessageHandler(WebviewScripts& webviews, PendingBodyStore& store, CallSink sink)
      : webviews_(webviews), store_(store), sink_(std::move(sink)) {}

  // `page_url` is the posting page's address as the web view reports it with the message.
  void handle(std::string_view text, const Url& page_url, const WebviewRef& sender) const;
  // The same with the address as the web view gives it; an address that cannot be read is
  // reported in the posting page like an unreadable message, and no call is made.
  void handle(std::string_view text, std::string_view page_address, const WebviewRef& sender) const;

 private:
  WebviewScripts& webviews_;
  PendingBodyStore& store_;
  CallSink sink_;
};

}  // namespace quillmere
