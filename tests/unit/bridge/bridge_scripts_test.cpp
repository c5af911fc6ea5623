/*
 * Checks the ordered list of scripts that bridge_scripts builds from one set of values, and the
 * placeholder filling of fill_template. The bridge tests start from main_values(), change the
 * fields they need, then look scripts up by index, so adding or moving a script shifts the numbers
 * used here. Most checks search for exact JavaScript text, which ties them to the spacing and
 * quoting of the script sources. The FillTemplate tests use small inputs to pin down escaping and
 * single-pass replacement.
 */
#include "bridge/bridge_scripts.h"

#include <gtest/gtest.h>

#include "bridge/embedded_scripts.h"
#include "bridge/script_template.h"

namespace quillmere {
namespace {

BridgeScriptValues main_values() {
  BridgeScriptValues values;
  // The quote and the backslash are there so that missing escaping shows up in the filled scripts.
  values.invoke_key = "abc'def\\ghi.jkl-mnop";
  values.window_label = "main";
  values.webview_label = "main";
  return values;
}

TEST(BridgeScripts, ComeInRegistrationOrder) {
  const auto scripts = bridge_scripts(main_values());
  ASSERT_EQ(scripts.size(), 7u);
  EXPECT_EQ(scripts[0].source, embedded_script("message_port_windows"));
  EXPECT_EQ(scripts[1].source, embedded_script("marker"));
  EXPECT_NE(scripts[2].source.find("'postMessage'"), std::string::npos);
  EXPECT_NE(scripts[3].source.find("'metadata'"), std::string::npos);
  // Core bundle: pattern, ipc, core, event delivery, in that order.
  const auto pattern = scripts[4].source.find("__SHELL_PATTERN__");
  const auto ipc = scripts[4].source.find("'ipc'");
  const auto core = scripts[4].source.find("convertFileSrc");
  const auto delivery = scripts[4].source.find("__internal_unstable_listeners_function_id__");
  // find gives npos, the largest value, for missing text. The rising chain together with the npos
  // check on the last position therefore proves that all four are present.
  EXPECT_LT(pattern, ipc);
  EXPECT_LT(ipc, core);
  EXPECT_LT(core, delivery);
  EXPECT_NE(delivery, std::string::npos);
  EXPECT_EQ(scripts[4].source.find("Object.freeze(Object.prototype)"), std::string::npos);
  EXPECT_EQ(scripts[5].source,
            "(function () { " + std::string(embedded_script("event_group")) + " })();");
  EXPECT_EQ(scripts[6].source,
            "(function () { " + std::string(embedded_script("drag_region")) + " })();");
  for (const auto& script : scripts) {
    // fill_template leaves an unknown placeholder in place without an error, so a misspelt name
    // would only show up here.
    EXPECT_EQ(script.source.find("__TEMPLATE_"), std::string::npos) << script.source;
    EXPECT_EQ(script.source.find("__SHELL__"), std::string::npos);
    // Only the invoke script, which holds the key, is for the main frame alone.
    EXPECT_EQ(script.main_frame_only, &script == &scripts[2]);
  }
}

TEST(BridgeScripts, FillTheValues) {
  const auto scripts = bridge_scripts(main_values());
  // The key and its post-message member are plain string literals.
  EXPECT_NE(scripts[2].source.find(R"(const invokeKey = 'abc\'def\\ghi.jkl-mnop';)"),
            std::string::npos)
      << scripts[2].source;
  // The key is escaped twice here: JSON turns its one backslash into two, then the JavaScript
  // literal turns those into four. The single quote needs escaping only in the second step.
  EXPECT_NE(scripts[2].source.find(
                R"(const keyMember = ',"__SHELL_INVOKE_KEY__":"abc\'def\\\\ghi.jkl-mnop"}';)"),
            std::string::npos);
  EXPECT_NE(scripts[2].source.find(R"(const maxBodyBytes = JSON.parse('4194304');)"),
            std::string::npos);
  EXPECT_NE(scripts[2].source.find("'__SHELL_TO_IPC_KEY__'"),
            std::string::npos);  // the raw encoder
  EXPECT_NE(scripts[3].source.find(R"(label: JSON.parse('"main"'))"), std::string::npos);
  EXPECT_NE(scripts[4].source.find(R"(JSON.parse('{"pattern":"brownfield"}'))"), std::string::npos);
  EXPECT_NE(scripts[4].source.find(R"(const osName = JSON.parse('"windows"');)"),
            std::string::npos);
  EXPECT_NE(scripts[4].source.find(R"(const protocolScheme = JSON.parse('"http"');)"),
            std::string::npos);
}

TEST(BridgeScripts, TheKeyAppearsOnlyInTheInvokeScript) {
  BridgeScriptValues values = main_values();
  // Has no quote or backslash, so escaping leaves it unchanged and a plain search finds it in any
  // script that holds it.
  values.invoke_key = "Zq7#kL0p%a]b!c:d@e=f";
  for (const std::string_view os : {kOsNameWindows, kOsNameLinux}) {
    values.os_name = os;
    const auto scripts = bridge_scripts(values);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      // Checks both directions: present at index 2, absent elsewhere. The index holds on Linux
      // too, as the extra script comes after it.
      EXPECT_EQ(scripts[i].source.find(values.invoke_key) != std::string::npos, i == 2) << i;
    }
  }
}

TEST(BridgeScripts, FollowTheFlagsAndThePlatform) {
  BridgeScriptValues values = main_values();
  values.use_https_scheme = true;
  values.freeze_prototype = true;
  values.os_name = kOsNameLinux;
  const auto scripts = bridge_scripts(values);
  // Linux adds the keyless invoke script of child frames after the keyed one.
  ASSERT_EQ(scripts.size(), 8u);
  EXPECT_EQ(scripts[3].source, embedded_script("invoke_child_frame"));
  EXPECT_FALSE(scripts[3].main_frame_only);
  EXPECT_TRUE(scripts[2].main_frame_only);
  EXPECT_EQ(scripts[0].source, embedded_script("message_port_linux"));
  EXPECT_NE(scripts[0].source.find("window.webkit.messageHandlers.ipc"), std::string::npos);
  // The freeze has to open the bundle so that it runs before the rest of it. The bundle is at
  // index 5 here, not 4, because of the child frame script.
  EXPECT_TRUE(scripts[5].source.starts_with("Object.freeze(Object.prototype);"));
  EXPECT_NE(scripts[5].source.find(R"(JSON.parse('"https"'))"), std::string::npos);
  EXPECT_NE(scripts[5].source.find(R"(JSON.parse('"linux"'))"), std::string::npos);
  EXPECT_NE(message_port_script(kOsNameWindows).find("window.chrome.webview"), std::string::npos);
}

TEST(FillTemplate, ReplacesValueAndRawPlaceholdersEverywhere) {
  const TemplateValue values[] = {
      TemplateValue::json("v", "\"a'\\n\u2028\""),
      TemplateValue::raw("r", "x => x + '\\'"),
  };
  EXPECT_EQ(
      fill_template("f(__TEMPLATE_v__, __TEMPLATE_r__, __TEMPLATE_v__)", values),
      "f(JSON.parse('\"a\\'\\\\n\\u2028\"'), x => x + '\\', JSON.parse('\"a\\'\\\\n\\u2028\"'))");
  EXPECT_EQ(fill_template("__TEMPLATE_other__", values), "__TEMPLATE_other__");
  // A literal is a single-quoted string that reads back exactly, calling nothing.
  const TemplateValue literal[] = {TemplateValue::literal("t", "a'b\\c\n\u2028")};
  EXPECT_EQ(fill_template("x = __TEMPLATE_t__;", literal), "x = 'a\\'b\\\\c\\n\\u2028';");
}

TEST(FillTemplate, FillsEachPlaceholderOnceFromTheOriginalText) {
  // A filled value that names another placeholder stays as it is.
  const TemplateValue values[] = {
      TemplateValue::raw("a", "__TEMPLATE_b__"),
      TemplateValue::raw("b", "B"),
      TemplateValue::json("c", "\"__TEMPLATE_a__\""),
  };
  // A second pass would turn the first item into B. The last __TEMPLATE_ has no name or closing
  // underscores, so it stays as text.
  EXPECT_EQ(fill_template("[__TEMPLATE_a__ __TEMPLATE_b__ __TEMPLATE_c__ __TEMPLATE_]", values),
            "[__TEMPLATE_b__ B JSON.parse('\"__TEMPLATE_a__\"') __TEMPLATE_]");
}

TEST(BridgeScripts, LabelsThatNamePlaceholdersReachThePageUnchanged) {
  BridgeScriptValues values = main_values();
  values.window_label = "__TEMPLATE_webview_label__";
  values.webview_label = "w";
  // Copies the text out, since the returned list is gone after this statement.
  const std::string metadata = bridge_scripts(values)[3].source;
  EXPECT_NE(metadata.find(R"(label: JSON.parse('"__TEMPLATE_webview_label__"'))"),
            std::string::npos)
      << metadata;
  // A distinct webview label shows that each label fills its own place, which the equal defaults
  // could not.
  EXPECT_NE(metadata.find(R"(label: JSON.parse('"w"'))"), std::string::npos) << metadata;
}

}  // namespace
}  // namespace quillmere
