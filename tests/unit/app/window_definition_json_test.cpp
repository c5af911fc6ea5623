#include "app/window_definition_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "app/main_window.h"
#include "base/error.h"
#include "window_definition_defaults.h"

namespace quillmere {
namespace {

Result<WindowDefinition> read(std::string_view text) { return parse_window_definition(text); }

WindowDefinition read_ok(std::string_view text) {
  auto definition = read(text);
  EXPECT_TRUE(definition.has_value()) << text << ": " << definition.error().message;
  return definition.value_or(WindowDefinition{});
}

std::string read_error(std::string_view text) {
  auto definition = read(text);
  EXPECT_FALSE(definition.has_value()) << text;
  return definition ? std::string() : definition.error().message;
}

TEST(WindowDefinitionJson, EmptyObjectGivesTheDefaults) {
  EXPECT_TRUE(read_ok("{}") == testing::spelled_out_defaults());
}

TEST(WindowDefinitionJson, XWithoutYLeavesYUnset) {
  auto d = read_ok(R"({"x": 10})");
  EXPECT_EQ(d.x, 10.0);
  EXPECT_FALSE(d.y);
}

TEST(WindowDefinitionJson, AliasAndNameTogetherAreADuplicateOfTheCamelCaseName) {
  EXPECT_EQ(read_error(R"({"min-width": 1, "minWidth": 2})"), "duplicate field `minWidth`");
  EXPECT_EQ(
      read_error(R"({"disable_input_accessory_view": true, "disable-input-accessory-view": true})"),
      "duplicate field `disableInputAccessoryView`");
  // The same spelling twice is caught too, though a JSON object keeps only one of them.
  EXPECT_EQ(read_error(R"({"title": "a", "title": "b"})"), "duplicate field `title`");
}

// The message shows which fault reading reached first. For title "a", width "w", title "b" the
// width is refused before the second title is seen. For title "a", title 2, width "w" the repeat
// is reported, although that second value also has the wrong type: the duplicate check comes
// before the value is looked at.
TEST(WindowDefinitionJson, MembersAreReadInWrittenOrder) {
  struct Case {
    std::string_view text;
    std::string_view error;
  };
  const Case cases[] = {
      // The first fault in written order is the one reported, not the first alphabetically.
      {R"({"zoomHotkeysEnabled": 1, "label": 2})",
       "invalid type for field `zoomHotkeysEnabled`: expected a boolean, found number"},
      {R"({"label": 2, "zoomHotkeysEnabled": 1})",
       "invalid type for field `label`: expected a text, found number"},
      {R"({"zoomHotkeysEnabled": 1, "nope": 2})",
       "invalid type for field `zoomHotkeysEnabled`: expected a boolean, found number"},
      {R"({"title": "a", "width": "w", "title": "b"})",
       "invalid type for field `width`: expected a number, found string"},
      {R"({"title": "a", "title": 2, "width": "w"})", "duplicate field `title`"},
      // Repeats inside nested objects are duplicates too, found where reading reaches them.
      {R"({"trafficLightPosition": {"x": 1, "x": "a", "y": 2}})", "duplicate field `x`"},
      {R"({"trafficLightPosition": {"x": 1, "y": 2, "y": 3}, "title": 1})", "duplicate field `y`"},
      {R"({"title": 1, "trafficLightPosition": {"x": 1, "x": 2, "y": 2}})",
       "invalid type for field `title`: expected a text, found number"},
      {R"({"windowEffects": {"effects": [], "radius": 1, "radius": 2}})",
       "duplicate field `radius`"},
  };
  // The messages are compared whole, so the wording and the found type are fixed as well as the
  // field.
  for (const Case& c : cases) EXPECT_EQ(read_error(c.text), c.error) << c.text;
}

TEST(WindowDefinitionJson, NamesAreMatchedWithCase) {
  const std::string error = read_error(R"({"Label": "x"})");
  EXPECT_EQ(error, "unknown field `Label`, expected " + accepted_window_field_list());
  // Just the two ends of the long list are spelled out. Within a field the kebab-case name comes
  // first, then the camelCase one, then the snake_case one if the field has it. A one-word name
  // such as `label` appears once.
  EXPECT_TRUE(
      error.starts_with("unknown field `Label`, expected one of `label`, `create`, `url`, "
                        "`user-agent`, `userAgent`, `drag-drop-enabled`, "
                        "`dragDropEnabled`, `center`, `x`, `y`, `width`, `height`, "
                        "`min-width`, `minWidth`, "))
      << error;
  EXPECT_TRUE(
      error.ends_with("`disable-input-accessory-view`, `disableInputAccessoryView`, "
                      "`disable_input_accessory_view`, `data-directory`, `dataDirectory`, "
                      "`data-store-identifier`, `dataStoreIdentifier`, "
                      "`scroll-bar-style`, `scrollBarStyle`, "
                      "`limit-navigations-to-app-bound-domains`, "
                      "`limitNavigationsToAppBoundDomains`, `activity-name`, "
                      "`activityName`, `created-by-activity-name`, "
                      "`createdByActivityName`, `requested-by-scene-identifier`, "
                      "`requestedBySceneIdentifier`, `general-autofill-enabled`, "
                      "`generalAutofillEnabled`"))
      << error;
}

TEST(WindowDefinitionJson, AcceptedListHas101DistinctNames) {
  std::string list = accepted_window_field_list();
  ASSERT_TRUE(list.starts_with("one of "));
  std::set<std::string> names;
  std::size_t count = 0;
  // One pass takes one backquoted name: `at` is the opening quote and `end` the closing one. Going
  // on from end + 1 matters, since a search from `end` itself would take the closing quote for the
  // next opening one and collect the separators as names.
  for (std::size_t at = list.find('`'); at != std::string::npos; at = list.find('`', at)) {
    std::size_t end = list.find('`', at + 1);
    names.insert(list.substr(at + 1, end - at - 1));
    ++count;
    at = end + 1;
  }
  // The count and the size of the set agree only if no name is listed twice. With one main name
  // for each of the 63 fields, the other 38 of the 101 are aliases.
  EXPECT_EQ(count, 101u);
  EXPECT_EQ(names.size(), 101u);
  EXPECT_EQ(window_field_names().size(), 63u);
}

TEST(WindowDefinitionJson, EveryAcceptedNameIsRead) {
  for (const auto& field : window_field_names()) {
    for (auto name : {field.name, field.kebab, field.snake}) {
      // A field without a kebab-case or snake_case spelling has an empty text there, which is no
      // name to try.
      if (name.empty()) continue;
      // An array is the wrong type for every field; the refusal must name the field.
      auto error = read_error("{\"" + std::string(name) + "\": [[]]}");
      // The message uses the camelCase name whichever spelling was written, so an array under
      // `min-width` must be reported for `minWidth`.
      EXPECT_NE(error.find("`" + std::string(field.name) + "`"), std::string::npos)
          << name << ": " << error;
    }
  }
}

// Unlike the enumerations tested further down, these two fields accept names they do not know: the
// theme "blue" reads as light and an empty title bar style as visible. Null is not an unknown
// name; it leaves the theme unset.
TEST(WindowDefinitionJson, ThemeAndTitleBarStyleIgnoreCase) {
  EXPECT_EQ(read_ok(R"({"theme": "DARK"})").theme, Theme::kDark);
  EXPECT_EQ(read_ok(R"({"theme": "blue"})").theme, Theme::kLight);
  EXPECT_FALSE(read_ok(R"({"theme": null})").theme);
  EXPECT_EQ(read_ok(R"({"titleBarStyle": "Overlay"})").title_bar_style, TitleBarStyle::kOverlay);
  EXPECT_EQ(read_ok(R"({"title-bar-style": "TRANSPARENT"})").title_bar_style,
            TitleBarStyle::kTransparent);
  EXPECT_EQ(read_ok(R"({"titleBarStyle": ""})").title_bar_style, TitleBarStyle::kVisible);
}

TEST(WindowDefinitionJson, NullGivesNoValueForOptionalFieldsOnly) {
  auto d = read_ok(R"({"minWidth": null, "userAgent": null, "devtools": null})");
  EXPECT_FALSE(d.min_width);
  EXPECT_FALSE(d.user_agent);
  EXPECT_FALSE(d.devtools);
  // The width must have a value, so null is a type error here and not a request for the default.
  EXPECT_EQ(read_error(R"({"width": null})"),
            "invalid type for field `width`: expected a number, found null");
}

TEST(WindowDefinitionJson, WrongTypesNameTheFieldAndTheProblem) {
  EXPECT_EQ(read_error(R"({"resizable": "yes"})"),
            "invalid type for field `resizable`: expected a boolean, found string");
  EXPECT_EQ(read_error(R"({"title": 5})"),
            "invalid type for field `title`: expected a text, found number");
  // These two messages name no field, because the text is refused before a member is read: the
  // first is valid JSON of the wrong type, the second is not complete JSON.
  EXPECT_EQ(read_error("[]"), "invalid type: expected a window definition object, found array");
  EXPECT_EQ(read_error("{"), "invalid JSON text");
}

// The reader does not round 700.5, and it accepts a negative y, which puts the window's origin
// above that of the coordinate system.
TEST(WindowDefinitionJson, NumbersAcceptIntegersAndFractions) {
  auto d = read_ok(R"({"width": 1024, "height": 700.5, "y": -3})");
  EXPECT_EQ(d.width, 1024);
  EXPECT_EQ(d.height, 700.5);
  EXPECT_EQ(d.y, -3);
}

// The rule is either a boolean or an object with both a width and a height.
TEST(WindowDefinitionJson, OverflowRule) {
  EXPECT_EQ(read_ok(R"({"preventOverflow": true})").prevent_overflow, OverflowRule{true});
  // The largest accepted margin is 4294967295, the highest 32-bit unsigned value. The parentheses
  // around OverflowMargin keep the preprocessor from reading the comma inside its braces as a
  // separator of macro arguments.
  EXPECT_EQ(
      read_ok(R"({"prevent-overflow": {"width": 10, "height": 4294967295}})").prevent_overflow,
      OverflowRule{(OverflowMargin{10, 4294967295u})});
  // The value 4294967296 is one past the range and must be refused, not wrapped to 0. The other
  // texts hold a negative number, a fraction, an object without a height and a bare number.
  for (const char* text : {R"({"preventOverflow": {"width": -1, "height": 0}})",
                           R"({"preventOverflow": {"width": 4294967296, "height": 0}})",
                           R"({"preventOverflow": {"width": 1.5, "height": 0}})",
                           R"({"preventOverflow": {"width": 1}})", R"({"preventOverflow": 1})"}) {
    EXPECT_NE(read_error(text).find("preventOverflow"), std::string::npos) << text;
  }
}

TEST(WindowDefinitionJson, WindowEffects) {
  auto d = read_ok(
      R"({"windowEffects": {"effects": ["mica", "fullScreenUI"], "state": "inactive",
                             "radius": 4, "color": "#ffffff", "interactive": true}})");
  ASSERT_TRUE(d.window_effects);
  // Comparing vectors also fixes the order of the effects, which must be the written one.
  EXPECT_EQ(d.window_effects->effects,
            (std::vector<WindowEffect>{WindowEffect::kMica, WindowEffect::kFullScreenUi}));
  EXPECT_EQ(d.window_effects->state, WindowEffectState::kInactive);
  EXPECT_EQ(d.window_effects->radius, 4);
  EXPECT_EQ(d.window_effects->color, (Colour{255, 255, 255, 255}));
  EXPECT_TRUE(d.window_effects->interactive);

  // The list of effects is the one required member, and it may be empty. A missing state stays
  // unset, while a missing `interactive` reads as false.
  auto minimal = read_ok(R"({"window-effects": {"effects": []}})");
  ASSERT_TRUE(minimal.window_effects);
  EXPECT_FALSE(minimal.window_effects->interactive);
  EXPECT_FALSE(minimal.window_effects->state);

  EXPECT_EQ(read_error(R"({"windowEffects": {"state": "active"}})"), "missing field `effects`");
  // Effect names are matched with case: "mica" is accepted above and "Mica" is refused.
  EXPECT_NE(read_error(R"({"windowEffects": {"effects": ["Mica"]}})").find("`Mica`"),
            std::string::npos);
  EXPECT_NE(read_error(R"({"windowEffects": {"effects": [], "state": "on"}})").find("`on`"),
            std::string::npos);
}

// The `json` text is pasted into the object as it stands, so a colour given as a string brings its
// own quotes.
struct ColourCase {
  const char* json;
  Colour colour;
};

// The hexadecimal pairs 10, 14 and 24 are 16, 20 and 36, and a fourth pair 80 gives an alpha of
// 128. Without a fourth pair or element the alpha is 255. In the short form each digit is doubled,
// so "a0b" becomes aa, 00, bb. The '#' may be left out.
TEST(WindowDefinitionJson, ColourForms) {
  const ColourCase cases[] = {
      {R"("101424")", {16, 20, 36, 255}},
      {R"("#101424")", {16, 20, 36, 255}},
      {R"("#10142480")", {16, 20, 36, 128}},
      {R"("10142480")", {16, 20, 36, 128}},
      {R"("#fFf")", {255, 255, 255, 255}},
      {R"("a0b")", {0xaa, 0x00, 0xbb, 255}},
      {"[16, 20, 36]", {16, 20, 36, 255}},
      {"[16, 20, 36, 0]", {16, 20, 36, 0}},
      {R"({"red": 1, "green": 2, "blue": 3, "alpha": 4})", {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    auto d = read_ok(std::string(R"({"backgroundColor": )") + c.json + "}");
    EXPECT_EQ(d.background_color, c.colour) << c.json;
  }
}

TEST(WindowDefinitionJson, ColourRefusals) {
  const std::string length =
      "Invalid hex color length, must be either 3, 6 or 8, for example: #fff, #ffffff, or "
      "#ffffffff";
  const std::string digits =
      "Invalid hex color, must only contain hexadecimal digits, for example: #fff, #ffffff, or "
      "#ffffffff";
  // The length is judged without the '#', so "10142" and "#10142" both count five digits and
  // "#1014248" counts seven. An empty text is refused for its length too.
  EXPECT_EQ(read_error(R"({"backgroundColor": "10142"})"), length);
  EXPECT_EQ(read_error(R"({"backgroundColor": "#10142"})"), length);
  EXPECT_EQ(read_error(R"({"backgroundColor": ""})"), length);
  EXPECT_EQ(read_error(R"({"backgroundColor": "#1014248"})"), length);
  // Both texts have an accepted length, six and three, so it is the characters that are refused.
  // The minus in "#-12" must not be read as the sign of a number.
  EXPECT_EQ(read_error(R"({"background-color": "10142g"})"), digits);
  EXPECT_EQ(read_error(R"({"backgroundColor": "#-12"})"), digits);
  // An array needs three or four numbers from 0 to 255. The object form has to state its alpha,
  // whereas an array of three gets 255.
  for (const char* value : {"[1, 2]", "[1, 2, 3, 4, 5]", "[1, 2, 256]", "[1, 2, -1]",
                            R"({"red": 1, "green": 2, "blue": 3})", "true"}) {
    EXPECT_NE(
        read_error(std::string(R"({"backgroundColor": )") + value + "}").find("`backgroundColor`"),
        std::string::npos)
        << value;
  }
}

TEST(WindowDefinitionJson, EnumerationsRefuseUnknownNames) {
  EXPECT_EQ(read_ok(R"({"backgroundThrottling": "suspend"})").background_throttling,
            ThrottlingPolicy::kSuspend);
  EXPECT_EQ(read_ok(R"({"scrollBarStyle": "fluentOverlay"})").scroll_bar_style,
            ScrollBarStyle::kFluentOverlay);
  // These names are matched with case, so "Suspend" is refused although "suspend" is accepted
  // above. The message speaks of an invalid value, not an invalid type, since a string was
  // expected and found.
  EXPECT_EQ(read_error(R"({"backgroundThrottling": "Suspend"})"),
            "invalid value for field `backgroundThrottling`: unknown variant `Suspend`, expected "
            "one of `disabled`, `suspend`, `throttle`");
  // The kebab-case spelling was written, yet the message gives the camelCase name.
  EXPECT_EQ(read_error(R"({"scroll-bar-style": "overlay"})"),
            "invalid value for field `scrollBarStyle`: unknown variant `overlay`, expected one of "
            "`default`, `fluentOverlay`");
}

TEST(WindowDefinitionJson, DataStoreIdentifierIsExactly16Bytes) {
  auto d = read_ok(R"({"dataStoreIdentifier": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,255]})");
  ASSERT_TRUE(d.data_store_identifier);
  EXPECT_EQ((*d.data_store_identifier)[15], 255);
  // The refused values are one byte too few, one too many, a last number just above the range of a
  // byte, and a string instead of an array.
  for (const char* value :
       {"[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14]", "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]",
        "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,256]", R"("abc")"}) {
    EXPECT_NE(read_error(std::string(R"({"data-store-identifier": )") + value + "}")
                  .find("`dataStoreIdentifier`"),
              std::string::npos)
        << value;
  }
}

TEST(WindowDefinitionJson, TrafficLightPosition) {
  EXPECT_EQ(read_ok(R"({"trafficLightPosition": {"x": 1, "y": 2.5}})").traffic_light_position,
            (LogicalPosition{1, 2.5}));
  // The message is searched rather than compared whole, so the test depends on the missing member
  // being named and not on the text around it.
  EXPECT_NE(read_error(R"({"trafficLightPosition": {"x": 1}})").find("missing field `y`"),
            std::string::npos);
}

struct AddressCase {
  const char* text;
  WindowAddress::Kind kind;
};

TEST(WindowDefinitionJson, AddressClassification) {
  const AddressCase cases[] = {
      {"https://app.quillmere.org/?desktop=1", WindowAddress::Kind::kExternal},
      {"http://127.0.0.1:8080/x", WindowAddress::Kind::kExternal},
      {"HTTPS://EXAMPLE.COM", WindowAddress::Kind::kExternal},
      {"about:blank", WindowAddress::Kind::kCustomProtocol},
      {"shell://localhost/index.html", WindowAddress::Kind::kCustomProtocol},
      {"data:text/html,hi", WindowAddress::Kind::kCustomProtocol},
      {"index.html", WindowAddress::Kind::kBundlePath},
      {"/", WindowAddress::Kind::kBundlePath},
      {"sub/page.html", WindowAddress::Kind::kBundlePath},
      {"https://", WindowAddress::Kind::kBundlePath},  // not a valid URL: a path
  };
  for (const auto& c : cases) {
    // The address is put between the quotes without escaping, so a new case must not contain a
    // quote or a backslash.
    auto d = read_ok(std::string(R"({"url": ")") + c.text + "\"}");
    EXPECT_EQ(d.url.kind, c.kind) << c.text;
    // A bundle path is kept exactly as written, including a lone "/".
    if (c.kind == WindowAddress::Kind::kBundlePath) EXPECT_EQ(d.url.path, c.text);
  }
  // The stored address is the parsed form, in which an empty path has become "/".
  EXPECT_EQ(read_ok(R"({"url": "https://example.com"})").url.url.href, "https://example.com/");
  EXPECT_NE(read_error(R"({"url": 3})").find("`url`"), std::string::npos);
}

TEST(WindowDefinitionJson, ProxyUrlMustParse) {
  auto d = read_ok(R"({"proxyUrl": "http://proxy.example:3128"})");
  ASSERT_TRUE(d.proxy_url);
  EXPECT_EQ(d.proxy_url->port, 3128);
  // There is no fall-back to a path as there is for `url`; a proxy text that is not a URL is an
  // error.
  EXPECT_NE(read_error(R"({"proxy-url": "not a url"})").find("`proxyUrl`"), std::string::npos);
}

TEST(WindowDefinitionJson, ReadsFromAJsonValueToo) {
  // The library turns a braced list of pairs that begin with strings into an object, so this is a
  // definition with two members and not an array. Aliases work on this route as well.
  auto d = read_window_definition(nlohmann::json{{"label", "second"}, {"always-on-top", true}});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->label, "second");
  EXPECT_TRUE(d->always_on_top);
}

}  // namespace
}  // namespace quillmere
