/*
 * Reads a window definition from a JSON object or from JSON text, refusing unknown, repeated and
 * ill-typed members. Both ways end in read_members, which walks the object, finds each name in
 * kFields and calls that entry's reader; the reader checks the value and assign or assign_optional
 * stores it. Fields that are not given keep their defaults. For text, a parser callback also notes
 * the first literal repeat, which is held back until the members before it have been read, so that
 * an earlier member's error is reported first.
 */
#include "app/window_definition_json.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ascii_case.h"
#include "base/json.h"
#include "base/url/url.h"

namespace quillmere {
namespace {

// Members are read in the order they are written, so the definition is held in an ordered
// object (nlohmann::json's own object sorts its members).
using Json = nlohmann::ordered_json;

constexpr std::string_view kMissingEffects = "missing field `effects`";

// Joins texts (GCC 12 warns wrongly about chains of "literal" + std::string).
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (auto part : parts) text += part;
  return text;
}

std::string backquoted(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  text += '`';
  text += name;
  text += '`';
  return text;
}

// For a value of the wrong JSON type, as in "invalid type for field `width`: expected a number,
// found string". A value of the right type with unacceptable content goes to value_error instead.
Failure type_error(std::string_view field, std::string_view expected, const Json& found) {
  return fail(cat({"invalid type for field ", backquoted(field), ": expected ", expected,
                   ", found ", found.type_name()}));
}

Failure value_error(std::string_view field, std::string_view problem) {
  return fail(cat({"invalid value for field ", backquoted(field), ": ", problem}));
}

// Names of an enumeration's values as written, in order.
template <class E>
using NameTable = std::span<const std::pair<std::string_view, E>>;

// The comparison is exact, case included: "Suspend" for `backgroundThrottling` is refused with
// "unknown variant `Suspend`, expected one of `disabled`, `suspend`, `throttle`". Callers have to
// name E, because it cannot be deduced from the std::array they pass.
template <class E>
Result<E> read_name(const Json& value, std::string_view field, NameTable<E> table) {
  if (!value.is_string()) return type_error(field, "a text", value);
  const auto& text = value.get_ref<const std::string&>();
  for (const auto& [name, result] : table) {
    if (text == name) return result;
  }
  // The list is built only once no name has matched, in table order.
  std::string list;
  for (const auto& entry : table) {
    list += list.empty() ? "" : ", ";
    list += backquoted(entry.first);
  }
  return value_error(field,
                     cat({"unknown variant ", backquoted(text), ", expected one of ", list}));
}

// The order of the rows is the order in which the error text lists the names.
constexpr std::array<std::pair<std::string_view, ThrottlingPolicy>, 3> kThrottlingNames{{
    {"disabled", ThrottlingPolicy::kDisabled},
    {"suspend", ThrottlingPolicy::kSuspend},
    {"throttle", ThrottlingPolicy::kThrottle},
}};

constexpr std::array<std::pair<std::string_view, ScrollBarStyle>, 2> kScrollBarNames{{
    {"default", ScrollBarStyle::kDefault},
    {"fluentOverlay", ScrollBarStyle::kFluentOverlay},
}};

constexpr std::array<std::pair<std::string_view, WindowEffectState>, 3> kEffectStateNames{{
    {"followsWindowActiveState", WindowEffectState::kFollowsWindowActiveState},
    {"active", WindowEffectState::kActive},
    {"inactive", WindowEffectState::kInactive},
}};

// The size must equal the number of rows: one row too many does not compile, but one too few
// leaves a blank entry at the end that an empty text would match.
constexpr std::array<std::pair<std::string_view, WindowEffect>, 29> kEffectNames{{
    {"appearanceBased", WindowEffect::kAppearanceBased},
    {"light", WindowEffect::kLight},
    {"dark", WindowEffect::kDark},
    {"mediumLight", WindowEffect::kMediumLight},
    {"ultraDark", WindowEffect::kUltraDark},
    {"titlebar", WindowEffect::kTitlebar},
    {"selection", WindowEffect::kSelection},
    {"menu", WindowEffect::kMenu},
    {"popover", WindowEffect::kPopover},
    {"sidebar", WindowEffect::kSidebar},
    {"headerView", WindowEffect::kHeaderView},
    {"sheet", WindowEffect::kSheet},
    {"windowBackground", WindowEffect::kWindowBackground},
    {"hudWindow", WindowEffect::kHudWindow},
    {"fullScreenUI", WindowEffect::kFullScreenUi},
    {"tooltip", WindowEffect::kTooltip},
    {"contentBackground", WindowEffect::kContentBackground},
    {"underWindowBackground", WindowEffect::kUnderWindowBackground},
    {"underPageBackground", WindowEffect::kUnderPageBackground},
    {"liquidGlassRegular", WindowEffect::kLiquidGlassRegular},
    {"liquidGlassClear", WindowEffect::kLiquidGlassClear},
    {"mica", WindowEffect::kMica},
    {"micaDark", WindowEffect::kMicaDark},
    {"micaLight", WindowEffect::kMicaLight},
    {"tabbed", WindowEffect::kTabbed},
    {"tabbedDark", WindowEffect::kTabbedDark},
    {"tabbedLight", WindowEffect::kTabbedLight},
    {"blur", WindowEffect::kBlur},
    {"acrylic", WindowEffect::kAcrylic},
}};

// Value readers, one per field type.

Result<std::string> read_text(const Json& value, std::string_view field) {
  // The type has to be tested before get, which throws when the value is of another type.
  if (!value.is_string()) return type_error(field, "a text", value);
  return value.get<std::string>();
}

Result<bool> read_bool(const Json& value, std::string_view field) {
  if (!value.is_boolean()) return type_error(field, "a boolean", value);
  return value.get<bool>();
}

// Integers and floats are both accepted and become a double. No range is checked here, so negative
// numbers pass.
Result<double> read_number(const Json& value, std::string_view field) {
  if (!value.is_number()) return type_error(field, "a number", value);
  return value.get<double>();
}

Result<std::uint32_t> read_u32(const Json& value, std::string_view field) {
  // Only the JSON type is judged here. 1.5 and 1.0 are both floats to the JSON library and end as
  // type errors, while an integer that json_u32 gives no number for is a value error quoting it.
  if (!value.is_number_integer()) return type_error(field, "an unsigned 32-bit integer", value);
  if (const auto number = json_u32(value)) return *number;
  return value_error(field, cat({"expected an unsigned 32-bit integer, found ", value.dump()}));
}

Result<WindowAddress> read_address(const Json& value, std::string_view field) {
  if (!value.is_string()) return type_error(field, "a URL or a path", value);
  // No text is refused: whatever is not an absolute URL is taken as a bundle path, so a mistyped
  // URL shows up as a path and not as an error here.
  return classify_address(value.get_ref<const std::string&>());
}

// Every member of `value` must be one of `names`.
Result<void> check_members(const Json& value, std::initializer_list<std::string_view> names) {
  // Stops at the first unknown name in written order. Members that are missing are not noticed
  // here; the callers look for those themselves.
  for (const auto& item : value.items()) {
    if (std::ranges::find(names, std::string_view(item.key())) == names.end()) {
      std::string list;
      for (auto name : names) {
        list += list.empty() ? "" : ", ";
        list += backquoted(name);
      }
      return fail(cat({"unknown field ", backquoted(item.key()), ", expected one of ", list}));
    }
  }
  return {};
}

// Accepts a boolean or an object with both "width" and "height". false still stores a rule, unlike
// null, which assign_optional turns into no value before this reader is called.
Result<OverflowRule> read_overflow(const Json& value, std::string_view field) {
  if (value.is_boolean()) return OverflowRule{value.get<bool>()};
  if (!value.is_object()) return type_error(field, "a boolean or a margin object", value);
  if (auto checked = check_members(value, {"width", "height"}); !checked) {
    return value_error(field, checked.error().message);
  }
  OverflowMargin margin;
  // Each name is paired with the member it fills, so both go through the same checks. Width comes
  // first and is the one reported when both are missing.
  for (auto [name, target] : {std::pair{"width", &margin.width}, {"height", &margin.height}}) {
    auto member = value.find(name);
    if (member == value.end()) return value_error(field, cat({"missing field ", backquoted(name)}));
    // The joined name, such as "preventOverflow.width", is a temporary that lasts only for this
    // call; read_u32 uses it just to write its error text.
    auto n = read_u32(*member, cat({field, ".", name}));
    if (!n) return fail(n.error());
    *target = *n;
  }
  return OverflowRule{margin};
}

// Any text is accepted, and case does not matter for "dark": "DARK" gives kDark, while "light",
// "drak" and an empty text all give kLight. Only a value that is not a text fails.
Result<Theme> read_theme(const Json& value, std::string_view field) {
  if (!value.is_string()) return type_error(field, "a text", value);
  return equals_ignoring_ascii_case(value.get_ref<const std::string&>(), "dark") ? Theme::kDark
                                                                                 : Theme::kLight;
}

Result<TitleBarStyle> read_title_bar_style(const Json& value, std::string_view field) {
  if (!value.is_string()) return type_error(field, "a text", value);
  const auto& text = value.get_ref<const std::string&>();
  if (equals_ignoring_ascii_case(text, "transparent")) return TitleBarStyle::kTransparent;
  if (equals_ignoring_ascii_case(text, "overlay")) return TitleBarStyle::kOverlay;
  // As with the theme, a text that is not recognised is no error; it falls back to the visible
  // style.
  return TitleBarStyle::kVisible;
}

// Both coordinates are required and may be fractional or negative. As in read_overflow, unknown
// members are refused before missing ones, and a wrong coordinate is named with its path, such as
// "trafficLightPosition.x".
Result<LogicalPosition> read_position(const Json& value, std::string_view field) {
  if (!value.is_object()) return type_error(field, "a position object", value);
  if (auto checked = check_members(value, {"x", "y"}); !checked) {
    return value_error(field, checked.error().message);
  }
  LogicalPosition position;
  for (auto [name, target] : {std::pair{"x", &position.x}, {"y", &position.y}}) {
    auto member = value.find(name);
    if (member == value.end()) return value_error(field, cat({"missing field ", backquoted(name)}));
    auto n = read_number(*member, cat({field, ".", name}));
    if (!n) return fail(n.error());
    *target = *n;
  }
  return position;
}

Result<Colour> read_colour_field(const Json& value, std::string_view field) {
  // read_colour takes the plain json type, so the ordered value is converted into a copy first.
  auto colour = read_colour(nlohmann::json(value));
  // A hex text's refusal is reported as it is, without the field's name.
  if (colour || colour.error().kind == ErrorKind::kInvalidHexColour) return colour;
  // The other refusals do not say where the colour stood, so the field is put in front: "invalid
  // value for field `backgroundColor`: invalid colour: expected an array of 3 or 4 integers".
  return value_error(field, colour.error().message);
}

// Only "effects" is required, and its list may be empty. Unknown members are refused before any
// value is read; after that the members are read in the fixed order below, not in written order,
// so with a bad "state" and a bad "radius" the state is reported.
Result<WindowEffects> read_effects(const Json& value, std::string_view field) {
  if (!value.is_object()) return type_error(field, "a window effects object", value);
  if (auto checked = check_members(value, {"effects", "state", "radius", "color", "interactive"});
      !checked) {
    return value_error(field, checked.error().message);
  }
  WindowEffects result;
  auto effects = value.find("effects");
  // Reported without the outer field's name, unlike the unknown-member refusal above.
  if (effects == value.end()) return fail(std::string(kMissingEffects));
  if (!effects->is_array()) return type_error("effects", "a list of effect names", *effects);
  // The order of the names is kept, and a name given twice is stored twice. One unknown name fails
  // the whole definition.
  for (const auto& name : *effects) {
    auto effect = read_name<WindowEffect>(name, "effects", kEffectNames);
    if (!effect) return fail(effect.error());
    result.effects.push_back(*effect);
  }
  // null counts as not given for state, radius and color, which then keep the defaults of
  // WindowEffects.
  if (auto state = value.find("state"); state != value.end() && !state->is_null()) {
    auto read = read_name<WindowEffectState>(*state, "state", kEffectStateNames);
    if (!read) return fail(read.error());
    result.state = *read;
  }
  if (auto radius = value.find("radius"); radius != value.end() && !radius->is_null()) {
    auto read = read_number(*radius, "radius");
    if (!read) return fail(read.error());
    result.radius = *read;
  }
  if (auto color = value.find("color"); color != value.end() && !color->is_null()) {
    auto read = read_colour_field(*color, "color");
    if (!read) return fail(read.error());
    result.color = *read;
  }
  // There is no null test here: "interactive" is a plain boolean, so null reaches read_bool and
  // fails as a type error.
  if (auto interactive = value.find("interactive"); interactive != value.end()) {
    auto read = read_bool(*interactive, "interactive");
    if (!read) return fail(read.error());
    result.interactive = *read;
  }
  return result;
}

Result<Url> read_url(const Json& value, std::string_view field) {
  if (!value.is_string()) return type_error(field, "a URL", value);
  auto url = parse_url(value.get_ref<const std::string&>());
  if (!url) return value_error(field, url.error().message);
  // The URL is a part of the local result and not a local itself, so without std::move it would be
  // copied.
  return std::move(*url);
}

Result<ThrottlingPolicy> read_throttling(const Json& value, std::string_view field) {
  return read_name<ThrottlingPolicy>(value, field, kThrottlingNames);
}

Result<ScrollBarStyle> read_scroll_bar_style(const Json& value, std::string_view field) {
  return read_name<ScrollBarStyle>(value, field, kScrollBarNames);
}

Result<std::array<std::uint8_t, 16>> read_store_identifier(const Json& value,
                                                           std::string_view field) {
  if (!value.is_array()) return type_error(field, "an array of 16 bytes", value);
  // The length is checked first, so the loop below can index all 16 elements.
  if (value.size() != 16) {
    return value_error(field, cat({"expected an array of 16 bytes, found ",
                                   std::to_string(value.size()), " elements"}));
  }
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto& element = value[i];
    // An unsigned value too large for a signed 64-bit integer turns negative in the conversion, so
    // the first comparison refuses it too.
    if (!element.is_number_integer() || element.get<std::int64_t>() < 0 ||
        element.get<std::int64_t>() > 255) {
      return value_error(field, cat({"expected a byte (0 to 255), found ", element.dump()}));
    }
    bytes[i] = static_cast<std::uint8_t>(element.get<std::int64_t>());
  }
  return bytes;
}

using FieldReader = Result<void> (*)(WindowDefinition&, const Json&, std::string_view);

// Member and Reader are template arguments, so each pair becomes an ordinary function of type
// FieldReader that the constexpr table can point to. When the reader fails, the definition's
// member is left as it was.
template <auto Member, auto Reader>
Result<void> assign(WindowDefinition& definition, const Json& value, std::string_view field) {
  auto read = Reader(value, field);
  if (!read) return fail(std::move(read.error()));
  definition.*Member = std::move(*read);
  return {};
}

// Optional fields: null leaves the field without a value.
template <auto Member, auto Reader>
Result<void> assign_optional(WindowDefinition& definition, const Json& value,
                             std::string_view field) {
  // null clears the field even where WindowDefinition gives it a default. Fields stored through
  // plain assign have no such case: {"minWidth": null} is accepted, but {"width": null} fails with
  // "expected a number, found null".
  if (value.is_null()) {
    definition.*Member = std::nullopt;
    return {};
  }
  return assign<Member, Reader>(definition, value, field);
}

// One row of kFields. `names.name` is the main spelling and the one used in error texts; the kebab
// and snake forms are further accepted spellings, left empty where there is none. `read` checks
// the value and stores it in the definition.
struct FieldSpec {
  WindowFieldNames names;
  FieldReader read;
};

using W = WindowDefinition;

// The one table of fields: written names, and how each value is read. Its order is the order
// of the "expected one of" list.
constexpr std::array<FieldSpec, 63> kFields{{
    {{"label", "", ""}, assign<&W::label, read_text>},
    {{"create", "", ""}, assign<&W::create, read_bool>},
    {{"url", "", ""}, assign<&W::url, read_address>},
    {{"userAgent", "user-agent", ""}, assign_optional<&W::user_agent, read_text>},
    {{"dragDropEnabled", "drag-drop-enabled", ""}, assign<&W::drag_drop_enabled, read_bool>},
    {{"center", "", ""}, assign<&W::center, read_bool>},
    {{"x", "", ""}, assign_optional<&W::x, read_number>},
    {{"y", "", ""}, assign_optional<&W::y, read_number>},
    {{"width", "", ""}, assign<&W::width, read_number>},
    {{"height", "", ""}, assign<&W::height, read_number>},
    {{"minWidth", "min-width", ""}, assign_optional<&W::min_width, read_number>},
    {{"minHeight", "min-height", ""}, assign_optional<&W::min_height, read_number>},
    {{"maxWidth", "max-width", ""}, assign_optional<&W::max_width, read_number>},
    {{"maxHeight", "max-height", ""}, assign_optional<&W::max_height, read_number>},
    {{"preventOverflow", "prevent-overflow", ""},
     assign_optional<&W::prevent_overflow, read_overflow>},
    {{"resizable", "", ""}, assign<&W::resizable, read_bool>},
    {{"maximizable", "", ""}, assign<&W::maximizable, read_bool>},
    {{"minimizable", "", ""}, assign<&W::minimizable, read_bool>},
    {{"closable", "", ""}, assign<&W::closable, read_bool>},
    {{"title", "", ""}, assign<&W::title, read_text>},
    {{"fullscreen", "", ""}, assign<&W::fullscreen, read_bool>},
    {{"focus", "", ""}, assign<&W::focus, read_bool>},
    {{"focusable", "", ""}, assign<&W::focusable, read_bool>},
    {{"transparent", "", ""}, assign<&W::transparent, read_bool>},
    {{"maximized", "", ""}, assign<&W::maximized, read_bool>},
    {{"visible", "", ""}, assign<&W::visible, read_bool>},
    {{"decorations", "", ""}, assign<&W::decorations, read_bool>},
    {{"alwaysOnBottom", "always-on-bottom", ""}, assign<&W::always_on_bottom, read_bool>},
    {{"alwaysOnTop", "always-on-top", ""}, assign<&W::always_on_top, read_bool>},
    {{"visibleOnAllWorkspaces", "visible-on-all-workspaces", ""},
     assign<&W::visible_on_all_workspaces, read_bool>},
    {{"contentProtected", "content-protected", ""}, assign<&W::content_protected, read_bool>},
    {{"skipTaskbar", "skip-taskbar", ""}, assign<&W::skip_taskbar, read_bool>},
    {{"windowClassname", "", ""}, assign_optional<&W::window_classname, read_text>},
    {{"noRedirectionBitmap", "no-redirection-bitmap", ""},
     assign<&W::no_redirection_bitmap, read_bool>},
    {{"theme", "", ""}, assign_optional<&W::theme, read_theme>},
    {{"titleBarStyle", "title-bar-style", ""}, assign<&W::title_bar_style, read_title_bar_style>},
    {{"trafficLightPosition", "traffic-light-position", ""},
     assign_optional<&W::traffic_light_position, read_position>},
    {{"hiddenTitle", "hidden-title", ""}, assign<&W::hidden_title, read_bool>},
    {{"acceptFirstMouse", "accept-first-mouse", ""}, assign<&W::accept_first_mouse, read_bool>},
    {{"tabbingIdentifier", "tabbing-identifier", ""},
     assign_optional<&W::tabbing_identifier, read_text>},
    {{"additionalBrowserArgs", "additional-browser-args", ""},
     assign_optional<&W::additional_browser_args, read_text>},
    {{"shadow", "", ""}, assign<&W::shadow, read_bool>},
    {{"windowEffects", "window-effects", ""}, assign_optional<&W::window_effects, read_effects>},
    {{"incognito", "", ""}, assign<&W::incognito, read_bool>},
    {{"parent", "", ""}, assign_optional<&W::parent, read_text>},
    {{"proxyUrl", "proxy-url", ""}, assign_optional<&W::proxy_url, read_url>},
    {{"zoomHotkeysEnabled", "zoom-hotkeys-enabled", ""},
     assign<&W::zoom_hotkeys_enabled, read_bool>},
    {{"browserExtensionsEnabled", "browser-extensions-enabled", ""},
     assign<&W::browser_extensions_enabled, read_bool>},
    {{"useHttpsScheme", "use-https-scheme", ""}, assign<&W::use_https_scheme, read_bool>},
    {{"devtools", "", ""}, assign_optional<&W::devtools, read_bool>},
    {{"backgroundColor", "background-color", ""},
     assign_optional<&W::background_color, read_colour_field>},
    {{"backgroundThrottling", "background-throttling", ""},
     assign_optional<&W::background_throttling, read_throttling>},
    {{"javascriptDisabled", "javascript-disabled", ""}, assign<&W::javascript_disabled, read_bool>},
    {{"allowLinkPreview", "allow-link-preview", ""}, assign<&W::allow_link_preview, read_bool>},
    {{"disableInputAccessoryView", "disable-input-accessory-view", "disable_input_accessory_view"},
     assign<&W::disable_input_accessory_view, read_bool>},
    {{"dataDirectory", "data-directory", ""}, assign_optional<&W::data_directory, read_text>},
    {{"dataStoreIdentifier", "data-store-identifier", ""},
     assign_optional<&W::data_store_identifier, read_store_identifier>},
    {{"scrollBarStyle", "scroll-bar-style", ""},
     assign<&W::scroll_bar_style, read_scroll_bar_style>},
    {{"limitNavigationsToAppBoundDomains", "limit-navigations-to-app-bound-domains", ""},
     assign<&W::limit_navigations_to_app_bound_domains, read_bool>},
    {{"activityName", "activity-name", ""}, assign_optional<&W::activity_name, read_text>},
    {{"createdByActivityName", "created-by-activity-name", ""},
     assign_optional<&W::created_by_activity_name, read_text>},
    {{"requestedBySceneIdentifier", "requested-by-scene-identifier", ""},
     assign_optional<&W::requested_by_scene_identifier, read_text>},
    {{"generalAutofillEnabled", "general-autofill-enabled", ""},
     assign<&W::general_autofill_enabled, read_bool>},
}};

// Gives the row for any of its spellings, and its position through `index`, which read_members
// uses to mark the field as given. When no row matches, the result is null and `index` is
// unchanged. The pointer leads into the constant table and stays valid.
const FieldSpec* find_field(std::string_view name, std::size_t& index) {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto& names = kFields[i].names;
    // Empty spellings are skipped, since otherwise an empty member name would match the first row
    // that has no kebab form.
    if (name == names.name || (!names.kebab.empty() && name == names.kebab) ||
        (!names.snake.empty() && name == names.snake)) {
      index = i;
      return &kFields[i];
    }
  }
  return nullptr;
}

std::string unknown_field(std::string_view name) {
  return cat({"unknown field ", backquoted(name), ", expected ", accepted_window_field_list()});
}

// Names the field by its main spelling, whichever spelling was written: a repeated "user-agent" is
// reported as `userAgent`.
std::string duplicate_field(const FieldSpec& field) {
  return cat({"duplicate field ", backquoted(field.names.name)});
}

}  // namespace

std::span<const WindowFieldNames> window_field_names() {
  // Built on the first call and kept for the rest of the run, so the returned span does not
  // dangle. The order is that of kFields.
  static const auto names = [] {
    std::array<WindowFieldNames, kFields.size()> result{};
    for (std::size_t i = 0; i < kFields.size(); ++i) result[i] = kFields[i].names;
    return result;
  }();
  return names;
}

const std::string& accepted_window_field_list() {
  // Also built once, since the table never changes. The kebab form stands before the main name, so
  // the text begins "one of `label`, `create`, `url`, `user-agent`, `userAgent`".
  static const std::string list = [] {
    std::string text = "one of ";
    bool first = true;
    auto add = [&](std::string_view name) {
      // A spelling that a row does not have must not leave an empty pair of backquotes in the
      // list.
      if (name.empty()) return;
      text += first ? "" : ", ";
      text += backquoted(name);
      first = false;
    };
    for (const auto& field : kFields) {
      add(field.names.kebab);
      add(field.names.name);
      add(field.names.snake);
    }
    return text;
  }();
  return list;
}

namespace {

// Reads the first `limit` members of `object`, in written order.
Result<WindowDefinition> read_members(const Json& object, std::size_t limit) {
  if (!object.is_object()) {
    return fail(std::string("invalid type: expected a window definition object, found ") +
                object.type_name());
  }
  WindowDefinition definition;
  // One bit per row of kFields and not per spelling, so that two spellings of a field count as the
  // same field.
  std::bitset<kFields.size()> given;
  std::size_t read_so_far = 0;
  for (const auto& item : object.items()) {
    // The count is compared before it is raised: a limit of 0 reads nothing, and a limit of 2
    // reads two members and stops at the third. The largest std::size_t serves as "no limit".
    if (read_so_far++ == limit) break;
    std::size_t index = 0;
    const FieldSpec* field = find_field(item.key(), index);
    if (field == nullptr) return fail(unknown_field(item.key()));
    // Equal names cannot both be in the object, so this catches different spellings of one field,
    // such as "userAgent" beside "user-agent".
    if (given.test(index)) return fail(duplicate_field(*field));
    given.set(index);
    // The reader gets the main name and not the written key, so a bad "min-width" is reported as
    // `minWidth`.
    if (auto read = field->read(definition, item.value(), field->names.name); !read) {
      return fail(std::move(read.error()));
    }
  }
  return definition;
}

// The first member name written twice in one object, at any depth, and how many top-level
// members come before the member where that happens.
struct Repeat {
  std::string name;
  bool top_level = false;
  // Becomes the limit for read_members. For a repeat inside a nested object, the top-level member
  // holding that object is not counted, as it is the one being read.
  std::size_t members_before = 0;
};

}  // namespace

Result<WindowDefinition> read_window_definition(const nlohmann::json& object) {
  // A plain json object keeps its members sorted by name, and the conversion keeps that order. Of
  // two bad fields "width" and "title", the title is therefore reported, however they were
  // written. Literal repeats were already lost when the object was made.
  return read_members(Json(object), std::numeric_limits<std::size_t>::max());
}

Result<WindowDefinition> parse_window_definition(std::string_view text) {
  // An object keeps only one of two equal member names, so literal repeats are caught while
  // parsing, in every object, and reported when reading reaches them.
  std::vector<std::set<std::string>> open_objects;
  // Empty until the first repeat; later ones are not recorded.
  std::optional<Repeat> repeat;
  Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        // One set of names per object being parsed, with the innermost at the back and the
        // top-level object's at the front, so equal names in different objects do not clash.
        open_objects.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      case Json::parse_event_t::key: {
        if (repeat || open_objects.empty()) break;
        const auto& key = parsed.get_ref<const std::string&>();
        // The parser counts containers already open, so the keys of the outermost object arrive
        // with depth 1.
        const bool top_level = depth == 1;
        // insert reports false when the name is already in the set, so a repeat leaves the size of
        // the set unchanged.
        const bool repeated = !open_objects.back().insert(key).second;
        if (repeated) {
          const std::size_t top_members = open_objects.front().size();
          // In {"title": "a", "width": 1, "title": "b"} the front set holds two names at the
          // repeat, so both members are read first. In {"title": "a", "windowEffects": {"state":
          // "active", "state": "active"}} it also holds two, but windowEffects is still open, so 2
          // - 1 = 1 member is read first.
          repeat = Repeat{key, top_level, top_level ? top_members : top_members - 1};
          return false;  // the first value stays; the repeat and its value are dropped
        }
        break;
      }
      default:
        break;
    }
    return true;
  };
  Json object = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value. This is tested before `repeat`,
  // so broken text is reported as such even when a repeat was seen in it.
  if (object.is_discarded()) return fail("invalid JSON text");
  if (!repeat) return read_members(object, std::numeric_limits<std::size_t>::max());

  // An error among the members before the repeat comes first: {"width": "wide", "title": "a",
  // "title": "b"} reports the type of width. Text whose outermost value is not an object also
  // fails here.
  auto before = read_members(object, repeat->members_before);
  if (!before) return before;
  // A nested name is not a row of kFields, so it is reported as written.
  if (!repeat->top_level) return fail(cat({"duplicate field ", backquoted(repeat->name)}));
  std::size_t index = 0;
  const FieldSpec* field = find_field(repeat->name, index);
  // An unknown name already failed in read_members at its first appearance; the test keeps a null
  // row from being dereferenced below.
  if (field == nullptr) return fail(unknown_field(repeat->name));
  return fail(duplicate_field(*field));
}

}  // namespace quillmere
