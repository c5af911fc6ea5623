/*
 * Delivers values to a callback in a webview by evaluating JavaScript there. Small payloads are
 * written straight into the script; larger ones go into the store, and the script fetches them by
 * id and passes the response on. On an ordered channel each message carries an index from a shared
 * counter, which tells the page the sending order even if a fetch finishes late.
 */
#include "bridge/answer_channel.h"

#include "bridge/delivery.h"
#include "bridge/header_values.h"

namespace quillmere {
namespace {

// Ends inside a quoted header value; the data id follows, and the middle piece closes the quote.
constexpr std::string_view kFetchScriptHead =
    "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: { "
    "'Shell-Channel-Id': '";
constexpr std::string_view kFetchScriptMiddle =
    "' } }).then((response) => window.__SHELL_INTERNALS__.runCallback(";
constexpr std::string_view kFetchScriptTail = ")).catch(console.error)";

}  // namespace

Result<std::uint32_t> parse_channel_reference(std::string_view text) {
  auto failure = [&] {
    return fail("invalid channel value `" + std::string(text) + "`, expected a string in the `" +
                std::string(kChannelPrefix) + "ID` format");
  };
  if (!text.starts_with(kChannelPrefix)) return failure();
  // The rest must be a decimal number that fits in 32 bits; a leading plus sign is accepted.
  const auto id = parse_decimal_u32(text.substr(kChannelPrefix.size()), /*allow_plus=*/true);
  if (!id) return failure();
  return *id;
}

AnswerChannel::AnswerChannel(Kind kind, std::uint32_t id, std::string webview_label,
                             WebviewScripts& webviews, PendingBodyStore& store)
    : kind_(kind),
      id_(id),
      webview_label_(std::move(webview_label)),
      webviews_(webviews),
      store_(store) {}

// The value is inserted as JavaScript source, not as a quoted string, so callers must pass a valid
// expression. On an ordered channel, "response" with index 3 gives "{ message: response, index: 3
// }"; a plain channel ignores the index.
std::string AnswerChannel::wrap(std::string_view value, std::uint32_t index) const {
  if (kind_ == Kind::kPlain) return std::string(value);
  return "{ message: " + std::string(value) + ", index: " + std::to_string(index) + " }";
}

std::string AnswerChannel::fetch_script(std::uint32_t data_id, std::uint32_t index) const {
  std::string script(kFetchScriptHead);
  script += std::to_string(data_id);
  script += kFetchScriptMiddle;
  script += std::to_string(id_);
  script += ", ";
  // Here "response" names the parameter of the arrow function opened in the middle piece.
  script += wrap("response", index);
  script += kFetchScriptTail;
  return script;
}

bool AnswerChannel::send_json(std::string json_text) {
  // Taken before the size test so that direct and fetched messages share one sequence. The index
  // is used up even if evaluation then fails.
  const std::uint32_t index = kind_ == Kind::kOrdered ? next_index_.fetch_add(1) : 0;
  // A text of exactly the limit already goes through the store.
  if (json_text.size() < kDirectJsonLimit) {
    return webviews_.evaluate(
        webview_label_, run_callback_script(id_, wrap(json_value_expression(json_text), index)));
  }
  const std::uint32_t data_id =
      store_.put(webview_label_, PendingBody::from_json(std::move(json_text)));
  return webviews_.evaluate(webview_label_, fetch_script(data_id, index));
}

bool AnswerChannel::send_bytes(Bytes bytes) {
  const std::uint32_t index = kind_ == Kind::kOrdered ? next_index_.fetch_add(1) : 0;
  if (bytes.size() < kDirectBytesLimit) {
    // The callback receives an ArrayBuffer, since ".buffer" unwraps the typed array.
    const std::string value = "new Uint8Array(" + byte_array_json(bytes) + ").buffer";
    return webviews_.evaluate(webview_label_, run_callback_script(id_, wrap(value, index)));
  }
  const std::uint32_t data_id =
      store_.put(webview_label_, PendingBody::from_bytes(std::move(bytes)));
  return webviews_.evaluate(webview_label_, fetch_script(data_id, index));
}

// The end marker takes the next index in the sequence: after three ordered messages numbered 0 to
// 2 it carries 3, so the page can tell whether earlier messages are still to come.
bool AnswerChannel::close() {
  const std::uint32_t index = next_index_.fetch_add(1);
  return webviews_.evaluate(
      webview_label_,
      run_callback_script(id_, "{ end: true, index: " + std::to_string(index) + " }"));
}

}  // namespace quillmere
