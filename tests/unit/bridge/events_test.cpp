#include <gtest/gtest.h>

#include "bridge/event_group.h"
#include "bridge/event_name.h"
#include "bridge/event_target.h"
#include "bridge/host_events.h"
#include "recording_webviews.h"

namespace quillmere {
namespace {

using testing::RecordingWebviews;

// Listen and emit scripts put the name between single quotes, so a quote, a backslash or the line
// separator U+2028 would break the literal. The refused list also has malformed UTF-8: a lone FF,
// a cut-off C3 and an encoded surrogate. The empty name is accepted.
TEST(EventName, AcceptsUnicodeLettersDigitsAndFourMarks) {
  for (const char* name : {"", "shell://resize", "a-b/c:d_e", "\xC3\xA9t\xC3\xA9",  // été
                           "\xE4\xBA\x8B\xE4\xBB\xB6",                              // 事件
                           "\xD9\xA3", "x\xF0\x9D\x90\x80"}) {  // Arabic-Indic 3, math bold A
    EXPECT_TRUE(is_valid_event_name(name)) << name;
  }
  for (const char* name : {"a b", "a.b", "a'b", "a\\b", "\xE2\x80\xA8", "a\xFF", "\xC3",
                           "\xED\xA0\x80", "emoji\xF0\x9F\x98\x80", "tab\t"}) {
    EXPECT_FALSE(is_valid_event_name(name)) << name;
  }
}

TEST(EventTarget, ReadsAndWritesTheJsonForm) {
  const auto window =
      event_target_from_json(nlohmann::json::parse(R"({"kind":"Window","label":"main"})"));
  ASSERT_TRUE(window);
  EXPECT_EQ(*window, EventTarget::window("main"));
  EXPECT_EQ(event_target_to_json(*window).dump(), R"({"kind":"Window","label":"main"})");
  EXPECT_EQ(event_target_to_json(EventTarget::any()).dump(), R"({"kind":"Any"})");
  EXPECT_EQ(*event_target_from_json(nlohmann::json::parse(R"({"kind":"App"})")),
            (EventTarget{EventTarget::Kind::kApp, {}}));
  // A labelled kind needs its label as a string, kinds are case-sensitive, and the value must be
  // an object, not a bare string.
  for (const char* bad : {R"({"kind":"Window"})", R"({"kind":"window","label":"main"})",
                          R"({"label":"main"})", R"("Any")", R"({"kind":"Webview","label":1})"}) {
    EXPECT_FALSE(event_target_from_json(nlohmann::json::parse(bad))) << bad;
  }
}

TEST(EventTarget, MatchingTable) {
  using K = EventTarget::Kind;
  // The order of kinds must match the rows and columns of the table below, since both are indexed
  // by position. The first column is all true: an Any listener is admitted whatever the event's
  // target. The relation is not symmetric: an AnyLabel event skips App listeners, and an Any event
  // is admitted by Any listeners alone.
  const K kinds[] = {K::kAny, K::kAnyLabel, K::kApp, K::kWindow, K::kWebview, K::kWebviewWindow};
  // admitted[event kind][listener kind], same label.
  const bool admitted[6][6] = {
      /* Any */ {true, false, false, false, false, false},
      /* AnyLabel */ {true, true, false, true, true, true},
      /* App */ {true, false, true, false, false, false},
      /* Window */ {true, true, false, true, false, false},
      /* Webview */ {true, true, false, false, true, false},
      /* WebviewWindow */ {true, true, false, false, false, true},
  };
  for (int e = 0; e < 6; ++e) {
    for (int l = 0; l < 6; ++l) {
      EXPECT_EQ(target_admits({kinds[e], "main"}, {kinds[l], "main"}), admitted[e][l]) << e << l;
      // Any and App name no particular label, so a differing label is only tested on the other
      // listener kinds.
      const bool labelled = kinds[l] != K::kAny && kinds[l] != K::kApp;
      if (labelled) {
        EXPECT_FALSE(target_admits({kinds[e], "main"}, {kinds[l], "other"})) << e << l;
      }
    }
  }
}

class HostEventsTest : public ::testing::Test {
 protected:
  // Must be declared before events_, which is built from it; members are initialised in
  // declaration order. Later changes to refusing are seen by events_.
  RecordingWebviews webviews_{{"main", "second"}};
  HostEvents events_{webviews_};
};

TEST_F(HostEventsTest, EventIdsCountAcrossWebviewsAndFailuresUseThemUp) {
  EXPECT_EQ(events_.listen("main", "a", EventTarget::any(), 5), 0u);
  EXPECT_EQ(events_.listen("second", "a", EventTarget::any(), 5), 1u);
  webviews_.refusing = {"main"};
  // The refused call has already taken id 2, so the next success gets 3. Both webviews draw on one
  // counter, which keeps an id unique across pages.
  EXPECT_FALSE(events_.listen("main", "b", EventTarget::any(), 5));
  webviews_.refusing.clear();
  EXPECT_EQ(events_.listen("main", "b", EventTarget::any(), 5), 3u);
}

TEST_F(HostEventsTest, TheListenScriptFillsThePageTable) {
  ASSERT_TRUE(events_.listen("main", "shell://resize", EventTarget::window("main"), 42));
  ASSERT_EQ(webviews_.evaluations.size(), 1u);
  EXPECT_EQ(webviews_.evaluations[0].webview_label, "main");
  const std::string& script = webviews_.evaluations[0].script;
  // A null prototype means that an event name such as constructor finds nothing inherited in the
  // page's table.
  EXPECT_NE(
      script.find("Object.defineProperty(window, '__internal_unstable_listeners_object_id__', "
                  "{ value: Object.create(null) })"),
      std::string::npos);
  EXPECT_NE(script.find("['shell://resize'], '0', { value: { target: "
                        "{\"kind\":\"Window\",\"label\":\"main\"}, handlerId: 42 }, configurable: "
                        "true })"),
            std::string::npos);
}

TEST_F(HostEventsTest, EmitScriptsGoToWebviewsWithListenersOfTheEvent) {
  events_.listen("main", "shell://resize", EventTarget::any(), 1);              // 0
  events_.listen("main", "shell://resize", EventTarget::window("main"), 2);     // 1
  events_.listen("second", "shell://resize", EventTarget::window("other"), 3);  // 2
  events_.listen("second", "shell://move", EventTarget::any(), 4);              // 3
  webviews_.evaluations.clear();

  // Ids 0 and 1 match by Any and by window label. The payload keys come out as height, width
  // because nlohmann::json keeps object keys sorted.
  ASSERT_TRUE(events_.emit_to_window("main", "shell://resize", {{"width", 10}, {"height", 20}}));
  ASSERT_EQ(webviews_.evaluations.size(), 2u);
  EXPECT_EQ(webviews_.evaluations[0].webview_label, "main");
  EXPECT_EQ(
      webviews_.evaluations[0].script,
      "(function () { const fn = window['__internal_unstable_listeners_function_id__']; fn && "
      "fn({event: 'shell://resize', payload: {\"height\":20,\"width\":10}}, [0,1]) })()");
  // "second" has a set for the event but no admitted listener: an empty list.
  EXPECT_EQ(webviews_.evaluations[1].webview_label, "second");
  EXPECT_TRUE(webviews_.evaluations[1].script.ends_with(", []) })()"));

  webviews_.evaluations.clear();
  // A plain emit does not filter by target, so listener 2 is now reached although it names the
  // window \"other\".
  ASSERT_TRUE(events_.emit("shell://resize", nullptr));
  ASSERT_EQ(webviews_.evaluations.size(), 2u);
  EXPECT_TRUE(webviews_.evaluations[0].script.ends_with("payload: null}, [0,1]) })()"));
  EXPECT_TRUE(webviews_.evaluations[1].script.ends_with("payload: null}, [2]) })()"));
}

// emit_to_window is narrower than the matching table: target_admits lets a Window event through to
// an AnyLabel listener with the same label, yet here listener 1 is left out. An emit_to aimed at
// any label does reach such a listener.
TEST_F(HostEventsTest, AnyLabelReachesDragListenersButWindowEventsDoNot) {
  events_.listen("main", "shell://drag-drop", EventTarget::any_label("main"), 1);  // 0
  events_.listen("main", "shell://resize", EventTarget::any_label("main"), 1);     // 1
  webviews_.evaluations.clear();
  events_.emit_to(EventTarget::any_label("main"), "shell://drag-drop", nullptr);
  EXPECT_TRUE(webviews_.evaluations.back().script.ends_with("[0]) })()"));
  events_.emit_to_window("main", "shell://resize", nullptr);
  EXPECT_TRUE(webviews_.evaluations.back().script.ends_with("[]) })()"));
}

TEST_F(HostEventsTest, WebviewEventsReachWebviewListeners) {
  events_.listen("main", "shell://drag-over", EventTarget::webview("main"), 1);         // 0
  events_.listen("main", "shell://drag-over", EventTarget::webview_window("main"), 1);  // 1
  events_.listen("main", "shell://drag-over", EventTarget::window("main"), 1);          // 2
  webviews_.evaluations.clear();
  // This is wider than the table's Webview row, which excludes WebviewWindow listeners: ids 0 and
  // 1 are both reached, and only the Window listener is left out.
  events_.emit_to_webview("main", "shell://drag-over", nullptr);
  EXPECT_TRUE(webviews_.evaluations.back().script.ends_with("[0,1]) })()"));
}

TEST_F(HostEventsTest, NothingIsEvaluatedWithoutListeners) {
  // Having nobody to tell counts as success, and no script is run.
  EXPECT_TRUE(events_.emit_to_window("main", "shell://resize", nullptr));
  EXPECT_TRUE(events_.emit("shell://window-created", {{"label", "main"}}));
  EXPECT_TRUE(webviews_.evaluations.empty());
  EXPECT_FALSE(events_.holds_close("main"));
}

TEST_F(HostEventsTest, CreationEventsGoToAll) {
  // The target window(\"x\") matches nothing in the payload; the listener is reached because emit
  // ignores targets.
  events_.listen("second", "shell://window-created", EventTarget::window("x"), 1);
  webviews_.evaluations.clear();
  ASSERT_TRUE(events_.emit("shell://window-created", {{"label", "main"}}));
  ASSERT_EQ(webviews_.evaluations.size(), 1u);
  EXPECT_NE(webviews_.evaluations[0].script.find("payload: {\"label\":\"main\"}}, [0])"),
            std::string::npos);
}

TEST_F(HostEventsTest, OnlyWindowListenersHoldTheCloseBack) {
  events_.listen("main", "shell://close-requested", EventTarget::any(), 1);
  EXPECT_FALSE(events_.holds_close("main"));
  events_.listen("main", "shell://close-requested", EventTarget::any_label("main"), 1);
  EXPECT_FALSE(events_.holds_close("main"));
  // What counts is the label in the target, not the webview that listens: \"second\" can hold back
  // the close of \"main\". Closing \"second\" drops its listeners, and with them the hold.
  events_.listen("second", "shell://close-requested", EventTarget::webview_window("main"), 1);
  EXPECT_TRUE(events_.holds_close("main"));
  EXPECT_FALSE(events_.holds_close("other"));
  events_.webview_closed("second");
  EXPECT_FALSE(events_.holds_close("main"));
  const auto id = events_.listen("main", "shell://close-requested", EventTarget::window("main"), 1);
  EXPECT_TRUE(events_.holds_close("main"));
  events_.unlisten("shell://close-requested", *id);
  EXPECT_FALSE(events_.holds_close("main"));
}

TEST_F(HostEventsTest, RefusesBadNamesAndPayloads) {
  EXPECT_EQ(events_.emit("a.b", nullptr).error().message,
            "only alphanumeric, '-', '/', ':', '_' permitted for event names: a.b");
  EXPECT_EQ(events_.emit_to(EventTarget::window("main"), "a b", nullptr).error().message,
            "only alphanumeric, '-', '/', ':', '_' permitted for event names: a b");
  events_.listen("main", "p", EventTarget::any(), 1);
  webviews_.evaluations.clear();
  EXPECT_FALSE(events_.emit("p", nlohmann::json("bad \xFF")));
  EXPECT_TRUE(webviews_.evaluations.empty());
}

class EventGroupTest : public HostEventsTest {
 protected:
  // Runs one command as the webview \"main\" and returns its answer. The group is new on each call
  // but works on the shared events_, so ids and listeners carry over between calls. The answerer
  // writes to a local variable, so the command has to answer before handle returns.
  Answer call(std::string_view command, nlohmann::json payload, bool* handled = nullptr) {
    EventGroup group(events_);
    Call c;
    c.command = "plugin:event|" + std::string(command);
    c.webview_label = "main";
    c.window_label = "main";
    c.body = std::move(payload);
    // Stays in place when nothing answers, and cannot be mistaken for an id or null.
    Answer answer = Answer::ok_json("unanswered");
    c.answerer = [&](Answer a) { answer = std::move(a); };
    // The group gets the bare command name; the full one with the plugin prefix travels in the
    // call.
    const bool h = group.handle(command, c, {});
    if (handled) *handled = h;
    return answer;
  }
};

TEST_F(EventGroupTest, ListenAnswersTheIdAndUnlistenNull) {
  const nlohmann::json listen = {
      {"event", "shell://resize"}, {"target", {{"kind", "Any"}}}, {"handler", 9}};
  EXPECT_EQ(call("listen", listen).json, "0");
  EXPECT_EQ(call("listen", listen).json, "1");
  EXPECT_EQ(call("unlisten", {{"event", "shell://resize"}, {"eventId", 0}}).json, "null");
  webviews_.evaluations.clear();
  events_.emit("shell://resize", nullptr);
  EXPECT_TRUE(webviews_.evaluations.back().script.ends_with("[1]) })()"));
}

TEST_F(EventGroupTest, EmitAndEmitTo) {
  call("listen",
       {{"event", "mine"}, {"target", {{"kind", "Webview"}, {"label", "main"}}}, {"handler", 9}});
  webviews_.evaluations.clear();
  EXPECT_EQ(call("emit", {{"event", "mine"}, {"payload", {1, 2}}}).json, "null");
  EXPECT_EQ(
      webviews_.evaluations.back().script,
      "(function () { const fn = window['__internal_unstable_listeners_function_id__']; fn && "
      "fn({event: 'mine', payload: [1,2]}, [0]) })()");
  // Without a payload argument the event carries null. The only listener is of kind Webview, which
  // a Window target does not admit, hence the empty list.
  EXPECT_EQ(
      call("emit_to", {{"event", "mine"}, {"target", {{"kind", "Window"}, {"label", "main"}}}})
          .json,
      "null");
  EXPECT_TRUE(webviews_.evaluations.back().script.ends_with("payload: null}, []) })()"));
}

TEST_F(EventGroupTest, ArgumentErrors) {
  const std::string reason =
      "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";
  EXPECT_EQ(call("listen", {{"event", "a.b"}, {"target", {{"kind", "Any"}}}, {"handler", 1}}).json,
            nlohmann::json("invalid args `event` for command `listen`: " + reason).dump());
  EXPECT_EQ(call("unlisten", {{"event", "a b"}, {"eventId", 0}}).json,
            nlohmann::json("invalid args `event` for command `unlisten`: " + reason).dump());
  EXPECT_EQ(call("emit", {{"event", "x'y"}}).json,
            nlohmann::json("invalid args `event` for command `emit`: " + reason).dump());
  EXPECT_EQ(call("emit_to", {{"event", "."}, {"target", {{"kind", "Any"}}}}).json,
            nlohmann::json("invalid args `event` for command `emit_to`: " + reason).dump());
  // The empty name passes, and its id is 0: the listen refused above for its name used up no id,
  // unlike one whose script could not be run.
  EXPECT_EQ(call("listen", {{"event", ""}, {"target", {{"kind", "Any"}}}, {"handler", 1}}).json,
            "0");
  EXPECT_EQ(call("listen", {{"event", "x"}, {"handler", 1}}).kind, Answer::Kind::kError);
  EXPECT_TRUE(call("listen", {{"event", "x"}, {"target", {{"kind", "Nope"}}}, {"handler", 1}})
                  .json.starts_with("\"invalid args `target` for command `listen`: "));
  EXPECT_TRUE(call("listen", {{"event", "x"}, {"target", {{"kind", "Any"}}}, {"handler", -1}})
                  .json.starts_with("\"invalid args `handler` for command `listen`: "));
  // Starts as true so that the check below proves handle returned false for an unknown command.
  bool handled = true;
  call("other", nlohmann::json::object(), &handled);
  EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace quillmere
