#include "bridge/event_target.h"

#include <array>
#include <utility>

namespace quillmere {
namespace {

using Kind = EventTarget::Kind;

// Names are matched with case. A new kind needs an entry here and in the "unknown variant" text
// below, which spells out the list again.
constexpr std::array<std::pair<std::string_view, Kind>, 6> kKindNames{{
    {"Any", Kind::kAny},
    {"AnyLabel", Kind::kAnyLabel},
    {"App", Kind::kApp},
    {"Window", Kind::kWindow},
    {"Webview", Kind::kWebview},
    {"WebviewWindow", Kind::kWebviewWindow},
}};

// Works by exclusion, so a newly added kind counts as labelled unless it is named here.
bool has_label(Kind kind) { return kind != Kind::kAny && kind != Kind::kApp; }

}  // namespace

Result<EventTarget> event_target_from_json(const nlohmann::json& value) {
  if (!value.is_object()) return fail("expected an object with `kind`");
  const auto kind = value.find("kind");
  if (kind == value.end()) return fail("missing field `kind`");
  if (!kind->is_string()) return fail("`kind` must be a string");
  const auto& name = kind->get_ref<const std::string&>();
  for (const auto& [kind_name, kind_value] : kKindNames) {
    if (name != kind_name) continue;
    EventTarget target{kind_value, {}};
    if (has_label(kind_value)) {
      const auto label = value.find("label");
      if (label == value.end()) return fail("missing field `label`");
      if (!label->is_string()) return fail("`label` must be a string");
      target.label = label->get<std::string>();
    }
    return target;
  }
  return fail("unknown variant `" + name +
              "`, expected one of `Any`, `AnyLabel`, `App`, `Window`, `Webview`, "
              "`WebviewWindow`");
}

nlohmann::json event_target_to_json(const EventTarget& target) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [kind_name, kind_value] : kKindNames) {
    if (kind_value == target.kind) out["kind"] = kind_name;
  }
  if (has_label(target.kind)) out["label"] = target.label;
  return out;
}

bool target_admits(const EventTarget& event_target, const EventTarget& listener) {
  // Must precede the switch: a listener for Any is admitted whatever the event's target is.
  if (listener.kind == Kind::kAny) return true;
  switch (event_target.kind) {
    case Kind::kAny:
      return false;
    case Kind::kApp:
      return listener.kind == Kind::kApp;
    case Kind::kAnyLabel:
      // AnyLabel "main" reaches window, webview and other labelled listeners named "main", but not
      // App listeners.
      return has_label(listener.kind) && listener.label == event_target.label;
    case Kind::kWindow:
    case Kind::kWebview:
    case Kind::kWebviewWindow:
      // The label must match in either case: an event for Window "main" reaches listeners for
      // Window "main" and AnyLabel "main", but not Webview "main".
      return (listener.kind == event_target.kind || listener.kind == Kind::kAnyLabel) &&
             listener.label == event_target.label;
  }
  return false;
}

}  // namespace quillmere
