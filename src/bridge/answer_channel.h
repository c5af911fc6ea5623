#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/http_message.h"
#include "bridge/pending_body_store.h"
#include "bridge/webview_scripts.h"

namespace quillmere {

// Smaller bodies go straight into a script; larger ones are parked and fetched by the page.
inline constexpr std::size_t kDirectBytesLimit = 1024;
inline constexpr std::size_t kDirectJsonLimit = 8192;
inline constexpr std::string_view kChannelPrefix = "__CHANNEL__:";

// The id in a payload text "__CHANNEL__:<id>"; the error quotes `text` and the expected form.
Result<std::uint32_t> parse_channel_reference(std::string_view text);

// Sends bodies to page callback `id` of one web view. The plain kind hands each body to the
// callback as it is; the ordered kind wraps each as { message, index } and can be closed.
class AnswerChannel {
 public:
  enum class Kind { kPlain, kOrdered };

  AnswerChannel(Kind kind, std::uint32_t id, std::string webview_label, WebviewScripts& webviews,
                PendingBodyStore& store);

  std::uint32_t id() const { return id_; }
  // Each returns whether the page script could be started.
  bool send_json(std::string json_text);
  bool send_bytes(Bytes bytes);
  // Ordered kind: sends { end: true, index: <n> }.
  bool close();

 private:
  std::string wrap(std::string_view value, std::uint32_t index) const;
  std::string fetch_script(std::uint32_t data_id, std::uint32_t index) const;

  Kind kind_;
  std::uint32_t id_;
  std::string webview_label_;
  WebviewScripts& webviews_;
  PendingBodyStore& store_;
  std::atomic<std::uint32_t> next_index_{0};
};

}  // namespace quillmere
