/*
 * Turns a JSON text posted by a page into a Call for the sink, and brings the answer back as a
 * script evaluated in the posting page. Control runs from handle through parse_posted_call and its
 * member readers; the first failed check ends the parse, its text goes to the page's console and
 * the sink is not called. Otherwise the parsed fields move into the Call, whose answerer carries
 * all it needs to reply later and picks between a directly evaluated script and an AnswerChannel.
 */
#include "bridge/post_message.h"

#include "base/json.h"
#include "bridge/answer_channel.h"
#include "bridge/channel_group.h"
#include "bridge/delivery.h"

namespace quillmere {
namespace {

// The number is written out by hand, so it has to change together with kMaxRequestBody, the limit
// that handle tests.
constexpr std::string_view kMessageTooLarge = "message is larger than 4194304 bytes";

std::string missing_field(std::string_view name) {
  return "missing field `" + std::string(name) + "`";
}

std::string wrong_type(std::string_view name, std::string_view expected) {
  return "invalid type for `" + std::string(name) + "`: expected " + std::string(expected);
}

// A null member counts as present but of the wrong type: {"cmd": null} gives "invalid type for
// `cmd`: expected a string", while {} gives "missing field `cmd`".
Result<std::string> text_member(const nlohmann::json& object, std::string_view name) {
  const auto it = object.find(name);
  if (it == object.end()) return fail(missing_field(name));
  if (!it->is_string()) return fail(wrong_type(name, "a string"));
  return it->get<std::string>();
}

// json_u32 sets the range: 4294967295 passes, while 4294967296, -1 and 1.0 (a floating-point
// number to nlohmann::json) give the wrong-type error.
Result<std::uint32_t> id_member(const nlohmann::json& object, std::string_view name) {
  const auto it = object.find(name);
  if (it == object.end()) return fail(missing_field(name));
  if (const auto id = json_u32(*it)) return *id;
  return fail(wrong_type(name, "a number from 0 to 4294967295"));
}

// Writes straight into `call`. Absent or null options, or an absent or null member of them, leave
// the defaults: no headers and a false flag. After a failure `call` may hold some headers already,
// so the caller must drop it, as parse_posted_call does.
Result<void> read_options(const nlohmann::json& message, PostedCall& call) {
  const auto options = message.find("options");
  if (options == message.end() || options->is_null()) return {};
  if (!options->is_object()) return fail(wrong_type("options", "an object"));
  if (const auto headers = options->find("headers");
      headers != options->end() && !headers->is_null()) {
    if (!headers->is_object()) return fail(wrong_type("options.headers", "an object"));
    // nlohmann::json keeps object keys sorted, so headers arrive in key order, not in the order
    // the page wrote them.
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) {
        return fail(wrong_type("options.headers." + name, "a string"));
      }
      call.headers.emplace_back(name, value.get<std::string>());
    }
  }
  if (const auto blocked = options->find("customProtocolIpcBlocked");
      blocked != options->end() && !blocked->is_null()) {
    if (!blocked->is_boolean()) {
      return fail(wrong_type("options.customProtocolIpcBlocked", "a boolean"));
    }
    call.custom_protocol_ipc_blocked = blocked->get<bool>();
  }
  return {};
}

}  // namespace

// Members are checked in a fixed order and only the first fault is reported: {"cmd": "a"} fails
// with "missing field `callback`", though other members are missing too.
Result<PostedCall> parse_posted_call(std::string_view text) {
  auto message = parse_json(text);
  if (!message) return fail(std::move(message.error()));
  if (!message->is_object()) return fail("expected a JSON object");

  PostedCall call;
  auto cmd = text_member(*message, "cmd");
  if (!cmd) return fail(std::move(cmd.error()));
  call.cmd = std::move(*cmd);
  const auto callback = id_member(*message, "callback");
  if (!callback) return fail(callback.error());
  call.callback = *callback;
  const auto error = id_member(*message, "error");
  if (!error) return fail(error.error());
  call.error = *error;
  // Only absence is an error here; an explicit null is a valid payload. Moving the value out
  // leaves its key in `message`, so the later lookups are not disturbed.
  const auto payload = message->find("payload");
  if (payload == message->end()) return fail(missing_field("payload"));
  call.payload = std::move(*payload);
  if (auto options = read_options(*message, call); !options) {
    return fail(std::move(options.error()));
  }
  auto key = text_member(*message, "__SHELL_INVOKE_KEY__");
  if (!key) return fail(std::move(key.error()));
  call.invoke_key = std::move(*key);
  return call;
}

void PostMessageHandler::handle(std::string_view text, std::string_view page_address,
                                const WebviewRef& sender) const {
  // The address is parsed before the text is looked at, so when both are bad the page hears only
  // about the address.
  const auto page_url = parse_url(page_address);
  if (!page_url) {
    webviews_.evaluate(
        sender.webview_label,
        console_error_script("the posting page's address `" + std::string(page_address) +
                             "` is not a URL: " + page_url.error().message));
    return;
  }
  handle(text, *page_url, sender);
}

void PostMessageHandler::handle(std::string_view text, const Url& page_url,
                                const WebviewRef& sender) const {
  // Tested before parsing, so an oversized text costs no JSON work. The size is in bytes, and a
  // text of exactly the limit is accepted.
  if (text.size() > kMaxRequestBody) {
    webviews_.evaluate(sender.webview_label, console_error_script(kMessageTooLarge));
    return;
  }
  auto posted = parse_posted_call(text);
  if (!posted) {
    webviews_.evaluate(sender.webview_label, console_error_script(posted.error().message));
    return;
  }

  // Must be computed before posted->cmd is moved from below. An AnswerChannel is given the store
  // whose bodies a page collects with the channel-fetch command, so answers to that command itself
  // go back directly, as do those for a page that reports the custom protocol blocked.
  const bool channel_allowed =
      posted->cmd != kChannelFetchCommand && !posted->custom_protocol_ipc_blocked;
  const std::uint32_t success_id = posted->callback;
  const std::uint32_t failure_id = posted->error;

  Call call;
  call.command = std::move(posted->cmd);
  call.callback = success_id;
  call.error = failure_id;
  call.page_url = page_url;
  call.body = std::move(posted->payload);
  call.headers = std::move(posted->headers);
  call.invoke_key = std::move(posted->invoke_key);
  call.window_label = sender.window_label;
  call.webview_label = sender.webview_label;
  // The answer may come after handle has returned, so the label and ids are captured by value. The
  // web views and the store are captured by reference, bound to the objects themselves and not to
  // this handler: they must outlive every pending answer.
  call.answerer = [&webviews = webviews_, &store = store_, label = sender.webview_label,
                   channel_allowed, success_id, failure_id](Answer answer) {
    // Looks only at the first character: {"a":1} and [1] may take the channel, while 12, null, a
    // quoted string or an empty text is delivered directly.
    const auto structured = [](const std::string& t) {
      return !t.empty() && (t.front() == '{' || t.front() == '[');
    };
    switch (answer.kind) {
      // Errors go directly to the failure id whatever their size or shape; the channel is used for
      // successes only.
      case Answer::Kind::kError:
        webviews.evaluate(label, deliver_json_script(failure_id, answer.json));
        break;
      case Answer::Kind::kBytes:
        if (channel_allowed) {
          AnswerChannel(AnswerChannel::Kind::kPlain, success_id, label, webviews, store)
              .send_bytes(std::move(answer.bytes));
        } else {
          webviews.evaluate(label, deliver_json_script(success_id, byte_array_json(answer.bytes)));
        }
        break;
      case Answer::Kind::kJson:
        if (channel_allowed && structured(answer.json)) {
          AnswerChannel(AnswerChannel::Kind::kPlain, success_id, label, webviews, store)
              .send_json(std::move(answer.json));
        } else {
          webviews.evaluate(label, deliver_json_script(success_id, answer.json));
        }
        break;
    }
  };
  sink_(std::move(call));
}

}  // namespace quillmere
