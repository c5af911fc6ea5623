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

  Result<const nlohmann::json*> member(std::string_view name, bool required = true) const {
    const auto* payload = std::get_if<nlohmann::json>(&call_.body);
    if (payload == nullptr) {
      return fail(invalid(name, "command " + std::string(command_) + " expected a value for key " +
                                    std::string(name) + " but the call carried raw bytes"));
    }
    if (payload->is_object()) {
      const auto it = payload->find(name);
      if (it != payload->end()) return &*it;
    }
    if (!required) return nullptr;
    return fail(invalid(
        name, "command " + std::string(command_) + " missing required key " + std::string(name)));
  }

  Result<std::string> event_name() const {
    const auto value = member("event");
    if (!value) return fail(value.error());
    if (!(*value)->is_string()) return fail(invalid("event", "expected a string"));
    std::string name = (*value)->get<std::string>();
    if (!is_valid_event_name(name)) return fail(invalid("event", kEventNameReason));
    return name;
  }

  Result<EventTarget> target() const {
    const auto value = member("target");
    if (!value) return fail(value.error());
    auto target = event_target_from_json(**value);
    if (!target) return fail(invalid("target", target.error().message));
    return target;
  }

  Result<std::uint32_t> id(std::string_view name) const {
    const auto value = member(name);
    if (!value) return fail(value.error());
    const auto id = json_u32(**value);
    if (!id) return fail(invalid(name, "expected a number from 0 to 4294967295"));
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
  if (command != "listen" && command != "unlisten" && command != "emit" && command != "emit_to") {
    return false;
  }
  auto answer = run(command, call);
  call.answer(answer ? Answer::ok_json(std::move(*answer))
                     : Answer::error_text(answer.error().message));
  return true;
}

Result<std::string> EventGroup::run(std::string_view command, const Call& call) {
  const Arguments args(command, call);
  if (command == "listen") {
    const auto event = args.event_name();
    if (!event) return fail(event.error());
    const auto target = args.target();
    if (!target) return fail(target.error());
    const auto handler = args.id("handler");
    if (!handler) return fail(handler.error());
    const auto id = events_.listen(call.webview_label, *event, *target, *handler);
    if (!id) return fail(id.error());
    return std::to_string(*id);
  }
  if (command == "unlisten") {
    const auto event = args.event_name();
    if (!event) return fail(event.error());
    const auto id = args.id("eventId");
    if (!id) return fail(id.error());
    events_.unlisten(*event, *id);
    return "null";
  }
  // emit sends to every listener, emit_to to its target.
  EventTarget target = EventTarget::any();
  if (command == "emit_to") {
    auto read = args.target();
    if (!read) return fail(read.error());
    target = std::move(*read);
  }
  const auto event = args.event_name();
  if (!event) return fail(event.error());
  const auto sent = events_.emit_to(target, *event, args.payload());
  if (!sent) return fail(sent.error());
  return "null";
}

}  // namespace quillmere
