/*
 * Assembles the page scripts for one web view from embedded texts and the caller's values. The
 * values are first grouped into one array per template, then the core pieces are joined into a
 * single script, and finally the list is filled in registration order. Labels and names pass
 * through json_string, so quotes or line breaks in them cannot break the script they land in.
 */
#include "bridge/bridge_scripts.h"

#include <array>

#include <nlohmann/json.hpp>

#include "base/http_message.h"
#include "bridge/embedded_scripts.h"
#include "bridge/script_template.h"

namespace quillmere {
namespace {

constexpr std::string_view kPatternName = "brownfield";

std::string json_string(std::string_view text) {
  // The replace handler turns ill-formed UTF-8 into U+FFFD, where the default handler would throw.
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string wrap_group_script(std::string_view script) {
  // The function scope keeps the script's own declarations from becoming page globals.
  return "(function () { " + std::string(script) + " })();";
}

}  // namespace

std::string_view message_port_script(std::string_view os_name) {
  return embedded_script(os_name == kOsNameLinux ? "message_port_linux" : "message_port_windows");
}

std::vector<PageScript> bridge_scripts(const BridgeScriptValues& values) {
  const std::string os_name = json_string(values.os_name);

  // The key and its post-message member are string literals: reading them calls nothing that
  // a page could have replaced.
  const std::array invoke_values{
      TemplateValue::literal("invoke_key", values.invoke_key),
      TemplateValue::literal("invoke_key_member",
                             ",\"__SHELL_INVOKE_KEY__\":" + json_string(values.invoke_key) + "}"),
      TemplateValue::json("max_body_bytes", std::to_string(kMaxRequestBody)),
      TemplateValue::raw("process_ipc_message_fn", std::string(embedded_script("payload_encoder"))),
  };
  const std::array metadata_values{
      TemplateValue::json("window_label", json_string(values.window_label)),
      TemplateValue::json("webview_label", json_string(values.webview_label)),
  };
  const std::array pattern_values{
      TemplateValue::json("pattern", nlohmann::json{{"pattern", kPatternName}}.dump()),
  };
  const std::array core_values{
      TemplateValue::json("os_name", os_name),
      TemplateValue::json("protocol_scheme",
                          json_string(values.use_https_scheme ? "https" : "http")),
  };

  // The pieces form one script that runs from top to bottom, so the order of these appends is the
  // order of execution. The optional freeze piece goes first, to run before the rest of the
  // bundle.
  std::string core_bundle;
  if (values.freeze_prototype) core_bundle += embedded_script("freeze_prototype");
  core_bundle += fill_template(embedded_script("pattern"), pattern_values);
  core_bundle += embedded_script("ipc");
  core_bundle += fill_template(embedded_script("core"), core_values);
  core_bundle += embedded_script("event_delivery");

  std::vector<PageScript> scripts;
  // Seven scripts are added on every platform, and the child-frame script on Linux makes eight.
  scripts.reserve(8);
  scripts.push_back({std::string(message_port_script(values.os_name))});
  scripts.push_back({std::string(embedded_script("marker"))});
  // The second member restricts this script to the main frame, because it holds the invoke key.
  scripts.push_back({fill_template(embedded_script("invoke"), invoke_values), true});
  // Compares the plain name; the local os_name is JSON text with quotes around it and would not
  // match.
  if (values.os_name == kOsNameLinux) {
    scripts.push_back({std::string(embedded_script("invoke_child_frame"))});
  }
  scripts.push_back({fill_template(embedded_script("metadata"), metadata_values)});
  scripts.push_back({std::move(core_bundle)});
  scripts.push_back({wrap_group_script(embedded_script("event_group"))});
  scripts.push_back({wrap_group_script(embedded_script("drag_region"))});
  return scripts;
}

}  // namespace quillmere
