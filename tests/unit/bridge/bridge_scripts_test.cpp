#include "bridge/bridge_scripts.h"

#include <gtest/gtest.h>

#include "bridge/embedded_scripts.h"
#include "bridge/script_template.h"

namespace quillmere {
namespace {

BridgeScriptValues main_values() {
  BridgeScriptValues values;
  values.invoke_key = "abc'def\\ghi.jkl-mnop";
  values.window_label = "main";
  values.webview_label = "main";
  return values;
}

TEST(BridgeScripts, ComeInRegistrationOrder) {
  const auto scripts = bridge_scripts(main_values());
  ASSERT_EQ(scripts.size(), 7u);
  EXPECT_EQ(scripts[0], embedded_script("message_port_windows"));
  EXPECT_EQ(scripts[1], embedded_script("marker"));
  EXPECT_NE(scripts[2].find("'postMessage'"), std::string::npos);
  EXPECT_NE(scripts[3].find("'metadata'"), std::string::npos);
  // Core bundle: pattern, ipc, core, event delivery, in that order.
  const auto pattern = scripts[4].find("__SHELL_PATTERN__");
  const auto ipc = scripts[4].find("'ipc'");
  const auto core = scripts[4].find("convertFileSrc");
  const auto delivery = scripts[4].find("__internal_unstable_listeners_function_id__");
  EXPECT_LT(pattern, ipc);
  EXPECT_LT(ipc, core);
  EXPECT_LT(core, delivery);
  EXPECT_NE(delivery, std::string::npos);
  EXPECT_EQ(scripts[4].find("Object.freeze(Object.prototype)"), std::string::npos);
  EXPECT_EQ(scripts[5], "(function () { " + std::string(embedded_script("event_group")) + " })();");
  EXPECT_EQ(scripts[6], "(function () { " + std::string(embedded_script("drag_region")) + " })();");
  for (const auto& script : scripts) {
    EXPECT_EQ(script.find("__TEMPLATE_"), std::string::npos) << script;
    EXPECT_EQ(script.find("__SHELL__"), std::string::npos);
  }
}

TEST(BridgeScripts, FillTheValues) {
  const auto scripts = bridge_scripts(main_values());
  EXPECT_NE(scripts[2].find(R"(const invokeKey = JSON.parse('"abc\'def\\\\ghi.jkl-mnop"');)"),
            std::string::npos);
  EXPECT_NE(scripts[2].find("'__SHELL_TO_IPC_KEY__'"), std::string::npos);  // the raw encoder
  EXPECT_NE(scripts[3].find(R"(label: JSON.parse('"main"'))"), std::string::npos);
  EXPECT_NE(scripts[4].find(R"(JSON.parse('{"pattern":"brownfield"}'))"), std::string::npos);
  EXPECT_NE(scripts[4].find(R"(const osName = JSON.parse('"windows"');)"), std::string::npos);
  EXPECT_NE(scripts[4].find(R"(const protocolScheme = JSON.parse('"http"');)"), std::string::npos);
}

TEST(BridgeScripts, TheKeyAppearsOnlyInTheInvokeScript) {
  BridgeScriptValues values = main_values();
  values.invoke_key = "Zq7#kL0p%a]b!c:d@e=f";
  const auto scripts = bridge_scripts(values);
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    EXPECT_EQ(scripts[i].find(values.invoke_key) != std::string::npos, i == 2) << i;
  }
}

TEST(BridgeScripts, FollowTheFlagsAndThePlatform) {
  BridgeScriptValues values = main_values();
  values.use_https_scheme = true;
  values.freeze_prototype = true;
  values.os_name = kOsNameLinux;
  const auto scripts = bridge_scripts(values);
  EXPECT_EQ(scripts[0], embedded_script("message_port_linux"));
  EXPECT_NE(scripts[0].find("window.webkit.messageHandlers.ipc"), std::string::npos);
  EXPECT_TRUE(scripts[4].starts_with("Object.freeze(Object.prototype);"));
  EXPECT_NE(scripts[4].find(R"(JSON.parse('"https"'))"), std::string::npos);
  EXPECT_NE(scripts[4].find(R"(JSON.parse('"linux"'))"), std::string::npos);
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
}

TEST(FillTemplate, FillsEachPlaceholderOnceFromTheOriginalText) {
  // A filled value that names another placeholder stays as it is.
  const TemplateValue values[] = {
      TemplateValue::raw("a", "__TEMPLATE_b__"),
      TemplateValue::raw("b", "B"),
      TemplateValue::json("c", "\"__TEMPLATE_a__\""),
  };
  EXPECT_EQ(fill_template("[__TEMPLATE_a__ __TEMPLATE_b__ __TEMPLATE_c__ __TEMPLATE_]", values),
            "[__TEMPLATE_b__ B JSON.parse('\"__TEMPLATE_a__\"') __TEMPLATE_]");
}

TEST(BridgeScripts, LabelsThatNamePlaceholdersReachThePageUnchanged) {
  BridgeScriptValues values = main_values();
  values.window_label = "__TEMPLATE_webview_label__";
  values.webview_label = "w";
  const std::string metadata = bridge_scripts(values)[3];
  EXPECT_NE(metadata.find(R"(label: JSON.parse('"__TEMPLATE_webview_label__"'))"),
            std::string::npos)
      << metadata;
  EXPECT_NE(metadata.find(R"(label: JSON.parse('"w"'))"), std::string::npos) << metadata;
}

}  // namespace
}  // namespace quillmere
