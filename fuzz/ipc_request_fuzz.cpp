// The ipc scheme on arbitrary requests, through the access decision and the command groups the
// program has. Input: the method line, the address line, "Name: value" header lines up to an
// empty line, then the body.
// Checks: a request that never reaches the decision, or reaches it with the host's invoke key,
// gets exactly one response carrying the two CORS headers; one with another key gets none and
// exactly one mismatch line; an answer's body is JSON unless it is bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/header_values.h"
#include "bridge/ipc_scheme.h"
#include "page_call_fixture.h"

namespace {

using namespace quillmere;

std::string_view take_line(std::string_view& rest) {
  const auto end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}

HttpRequest read_request(std::string_view rest) {
  HttpRequest request;
  request.method = take_line(rest);
  request.url = take_line(rest);
  while (!rest.empty()) {
    const std::string_view line = take_line(rest);
    if (line.empty()) break;
    const auto colon = line.find(": ");
    if (colon == std::string_view::npos) continue;
    request.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
  }
  request.body.assign(rest.begin(), rest.end());
  return request;
}

void check_response(const HttpResponse& response) {
  if (find_header(response.headers, "Access-Control-Allow-Origin") != "*") std::abort();
  if (find_header(response.headers, "Access-Control-Expose-Headers") != "Shell-Response") {
    std::abort();
  }
  if (response.status != 200 && response.status != 405 && response.status != 500) std::abort();
  const auto outcome = find_header(response.headers, "Shell-Response");
  if (!outcome) return;  // a preflight or a refused request: plain text
  if (*outcome != "ok" && *outcome != "error") std::abort();
  if (find_header(response.headers, "Content-Type") == "application/json") {
    const std::string_view body(reinterpret_cast<const char*>(response.body.data()),
                                response.body.size());
    if (!nlohmann::json::accept(body)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PageCallFixture host;
  int calls_in = 0;
  bool right_key = false;
  const IpcSchemeHandler handler([&](Call call) {
    ++calls_in;
    right_key = call.invoke_key == fuzz::kFuzzInvokeKey;
    host.handle_call(std::move(call));
  });

  int responses = 0;
  const WebviewRef sender{"main", "main"};
  handler.handle(read_request({reinterpret_cast<const char*>(data), size}), &sender,
                 [&](HttpResponse response) {
                   ++responses;
                   check_response(response);
                 });
  const bool dropped = calls_in == 1 && !right_key;
  if (responses != (dropped ? 0 : 1)) std::abort();
  if (host.mismatch_lines() != (dropped ? 1u : 0u)) std::abort();
  return 0;
}
