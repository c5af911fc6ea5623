#include "access/access_decision.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "access/command_key.h"

namespace quillmere {
namespace {

// Both keys are left out: the host's key is the run's secret and the call's key may be a
// near miss of it.
constexpr std::string_view kInvokeKeyMismatchLine =
    "__SHELL_INVOKE_KEY__ expected [redacted] but received [redacted]\n";
constexpr std::string_view kCommandPrefix = "Command ";
constexpr std::string_view kNotAllowedSuffix = " not allowed by ACL";
constexpr std::string_view kPluginPrefix = "plugin ";
constexpr std::string_view kNotFoundSuffix = " not found";
// What a handler receives for a call that needed no grant.
const AccessResult kNoGrants;

// A failure whose value is `message` as a JSON string. Plain ASCII without quotes,
// backslashes or control characters needs no escaping, which is every refusal of a
// well-formed key; anything else goes through the JSON writer, with bytes that are not
// UTF-8 written as U+FFFD since the text quotes what the page sent.
Answer error_answer(std::string_view a, std::string_view b, std::string_view c) {
  const auto plain = [](std::string_view text) {
    for (const char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte < 0x20 || byte >= 0x7F || ch == '"' || ch == '\\') return false;
    }
    return true;
  };
  std::string json;
  if (plain(a) && plain(b) && plain(c)) {
    json.reserve(a.size() + b.size() + c.size() + 2);
    json.append(1, '"').append(a).append(b).append(c).append(1, '"');
  } else {
    std::string message;
    message.append(a).append(b).append(c);
    json = nlohmann::json(std::move(message))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return Answer::error_value(std::move(json));
}

}  // namespace

AccessDecision::AccessDecision(std::string invoke_key, const AccessAuthority& authority,
                               const AdditionalSchemeTable& additional_schemes,
                               const CommandRegistry& groups, AppCommandHandler* app_commands,
                               std::function<void(std::string_view)> write_error_line)
    : invoke_key_(std::move(invoke_key)),
      authority_(authority),
      additional_schemes_(additional_schemes),
      groups_(groups),
      app_commands_(app_commands),
      write_error_line_(std::move(write_error_line)) {}

void AccessDecision::handle_call(Call call) {
  const PageOrigin origin = classify_page_origin(call.page_url, additional_schemes_);

  if (call.invoke_key != invoke_key_) {
    const std::lock_guard guard(error_line_lock_);
    write_error_line_(kInvokeKeyMismatchLine);
    return;  // the call and its answerer are dropped unanswered
  }

  const std::optional<AccessResult> access =
      authority_.resolve_access(call.command, call.window_label, call.webview_label, origin);

  const CommandKeyParts parts = split_command_key(call.command);
  const bool required =
      call.command != kChannelFetchKey &&
      (parts.is_group_command || !origin.is_local() || authority_.has_app_manifest());
  if (required && !access) {
    call.answer(error_answer(kCommandPrefix, call.command, kNotAllowedSuffix));
    return;
  }

  if (parts.is_group_command) {
    CommandGroup* group = groups_.find(parts.group);
    if (group == nullptr) {
      call.answer(error_answer(kPluginPrefix, parts.group, kNotFoundSuffix));
      return;
    }
    // The parts view into the call's key, which the group may take with the call.
    const std::string command_name(parts.command);
    if (!group->handle(command_name, call, access ? *access : kNoGrants)) {
      call.answer(error_answer(kCommandPrefix, command_name, kNotFoundSuffix));
    }
    return;
  }

  if (app_commands_ == nullptr || !app_commands_->handle(call, access ? *access : kNoGrants)) {
    call.answer(error_answer(kCommandPrefix, call.command, kNotFoundSuffix));
  }
}

}  // namespace quillmere
