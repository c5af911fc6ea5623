/*
 * Serves the page's event commands by reading their arguments from the JSON payload and passing
 * them to HostEvents. handle picks out the commands of this group and answers the call; run does
 * the work and returns either JSON text or an error text. Arguments checks one member at a time,
 * and the first one that fails ends the command with its error.
 */
#include "bridge/event_group.h"

#include "base/json.h"
#include "bridge/event_name.h"

namespace quillmere {
namespace {

constexpr std::string_view kEventNameReason =
    "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";

// Reads the arguments of one command from the call's JSON payload; the errors are the
// page-facing "invalid args" texts.
class Arguments {
 public:
  // Keeps a view of the command and a reference to the call, so it must not outlive either; run
  // uses it as a local.
  Arguments(std::string_view command, const Call& call) : command_(command), call_(call) {}

  // Has three outcomes: a pointer into the call's payload, nullptr for an absent optional member,
  // or an error. Callers that pass required as true can dereference the pointer once they have
  // ruled out the error.
  std::expected<const nlohmann::json*, std::string> member(std::string_view name,
                                                           bool required = true) const {
    const auto* payload = std::get_if<nlohmann::json>(&call_.body);
    if (payload == nullptr) {
      return std::unexpected(invalid(name, "command " + std::string(command_) +
                                               " expected a value for key " + std::string(name) +
                                               " but the call carried raw bytes"));
    }
    // A payload that is not an object is treated as one without the key. A key whose value is null
    // counts as present.
    if (payload->is_object()) {
      const auto it = payload->find(name);
      if (it != payload->end()) return &*it;
    }
    if (!required) return nullptr;
    return std::unexpected(invalid(
        name, "command " + std::string(command_) + " missing required key " + std::string(name)));
  }

  std::expected<std::string, std::string> event_name() const {
    const auto value = member("event");
    if (!value) return std::unexpected(value.error());
    if (!(*value)->is_string()) return std::unexpected(invalid("event", "expected a string"));
    std::string name = (*value)->get<std::string>();
    if (!is_valid_event_name(name)) return std::unexpected(invalid("event", kEventNameReason));
    return name;
  }

  std::expected<EventTarget, std::string> target() const {
    const auto value = member("target");
    if (!value) return std::unexpected(value.error());
    auto target = event_target_from_json(**value);
    if (!target) return std::unexpected(invalid("target", target.error()));
    return target;
  }

  std::expected<std::uint32_t, std::string> id(std::string_view name) const {
    const auto value = member(name);
    if (!value) return std::unexpected(value.error());
    const auto id = json_u32(**value);
    if (!id) return std::unexpected(invalid(name, "expected a number from 0 to 4294967295"));
    return *id;
  }

  nlohmann::json payload() const {
    const auto value = member("payload", false);
    // An absent payload becomes JSON null, so emitting without one is allowed.
    return value && *value ? **value : nlohmann::json();
  }

 private:
  std::string invalid(std::string_view argument, std::string_view reason) const {
    // A numeric event name for listen, for example, gives "invalid args `event` for command
    // `listen`: expected a string".
    return "invalid args `" + std::string(argument) + "` for command `" + std::string(command_) +
           "`: " + std::string(reason);
  }

  std::string_view command_;
  const Call& call_;
};

}  // namespace

bool EventGroup::handle(std::string_view command, Call& call, const AccessResult&) {
  // This check has to come before run, which treats whatever is not listen, unlisten or emit_to as
  // emit.
  if (command != "listen" && command != "unlisten" && command != "emit" && command != "emit_to") {
    return false;
  }
  auto answer = run(command, call);
  call.answer(answer ? Answer::ok_json(std::move(*answer)) : Answer::error_text(answer.error()));
  return true;
}

std::expected<std::string, std::string> EventGroup::run(std::string_view command,
                                                        const Call& call) {
  const Arguments args(command, call);
  if (command == "listen") {
    const auto event = args.event_name();
    if (!event) return std::unexpected(event.error());
    const auto target = args.target();
    if (!target) return std::unexpected(target.error());
    const auto handler = args.id("handler");
    if (!handler) return std::unexpected(handler.error());
    // The listener is registered for the calling web view, with the handler number as its page
    // callback. The id sent back is what the page later passes to unlisten as eventId.
    const auto id = events_.listen(call.webview_label, *event, *target, *handler);
    if (!id) return std::unexpected(id.error());
    // A decimal number is already valid JSON, so it needs no further encoding.
    return std::to_string(*id);
  }
  if (command == "unlisten") {
    const auto event = args.event_name();
    if (!event) return std::unexpected(event.error());
    const auto id = args.id("eventId");
    if (!id) return std::unexpected(id.error());
    events_.unlisten(*event, *id);
    return "null";
  }
  // emit sends to every listener, emit_to to its target.
  EventTarget target = EventTarget::any();
  // The target is read before the event name, so when both are bad the error names the target;
  // listen checks them the other way round.
  if (command == "emit_to") {
    auto read = args.target();
    if (!read) return std::unexpected(read.error());
    target = std::move(*read);
  }
  const auto event = args.event_name();
  if (!event) return std::unexpected(event.error());
  const auto sent = events_.emit_to(target, *event, args.payload());
  if (!sent) return std::unexpected(sent.error());
  return "null";
}

}  // namespace quillmere
