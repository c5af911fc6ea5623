/*
 * Answers a page's request for a parked body: the id comes from a request header, and the body
 * goes back as JSON or bytes according to its kind. A false result means the command belongs
 * elsewhere; failures are answered with an error text and still count as handled.
 */
#include "bridge/channel_group.h"

#include "bridge/header_values.h"

namespace quillmere {
namespace {

constexpr std::string_view kFetchCommandName = "fetch";
constexpr std::string_view kChannelIdHeader = "Shell-Channel-Id";
constexpr const char* kMissingChannelId = "missing channel id header";
constexpr const char* kDataNotFound = "data not found";

}  // namespace

bool ChannelGroup::handle(std::string_view command, Call& call, const AccessResult&) {
  if (command != kFetchCommandName) return false;
  const auto header = find_header(call.headers, kChannelIdHeader);
  // A missing header, one that is not header text and one that is not a number all end up as no
  // id.
  const auto id =
      header && is_header_text(*header) ? parse_decimal_u32(*header, true) : std::nullopt;
  if (!id) {
    call.answer(Answer::error_text(kMissingChannelId));
    return true;
  }
  // The label and id together are the key AnswerChannel parked the body under.
  auto body = store_.take(call.webview_label, *id);
  if (!body) {
    call.answer(Answer::error_text(kDataNotFound));
  } else if (body->kind == PendingBody::Kind::kJson) {
    call.answer(Answer::ok_json(std::move(body->json)));
  } else {
    call.answer(Answer::ok_bytes(std::move(body->bytes)));
  }
  return true;
}

}  // namespace quillmere
