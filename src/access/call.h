#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/http_message.h"
#include "base/url/url.h"

namespace quillmere {

// What a command produces: success with a JSON text, success with raw bytes, or failure
// with a JSON value (refusals carry a JSON string).
struct Answer {
  enum class Kind { kJson, kBytes, kError };
  Kind kind = Kind::kJson;
  std::string json;  // kJson: the JSON text; kError: the JSON text of the failure value
  Bytes bytes;       // kBytes

  static Answer ok_json(std::string json_text) { return {Kind::kJson, std::move(json_text), {}}; }
  static Answer ok_bytes(Bytes data) { return {Kind::kBytes, {}, std::move(data)}; }
  static Answer error_value(std::string json_text) {
    return {Kind::kError, std::move(json_text), {}};
  }
  // Failure whose value is `message` as a JSON string.
  static Answer error_text(const std::string& message) {
    return error_value(nlohmann::json(message).dump());
  }
};

// Delivers the answer of one call back to the page; called at most once.
using Answerer = std::function<void(Answer)>;

// One page call, as the call transport hands it to the access decision.
struct Call {
  std::string command;         // command key, e.g. "plugin:app|version"
  std::uint32_t callback = 0;  // success callback id
  std::uint32_t error = 0;     // failure callback id
  Url page_url;                // the calling page's origin or address
  std::variant<nlohmann::json, Bytes> body;
  HeaderList headers;
  std::string invoke_key;
  std::string window_label;
  std::string webview_label;
  Answerer answerer;

  void answer(Answer a) {
    if (answerer) std::exchange(answerer, nullptr)(std::move(a));
  }
};

}  // namespace quillmere
