// The ipc scheme handler on arbitrary requests. Input: the method line, the address line,
// "Name: value" header lines up to an empty line, then the body. Every request gets exactly
// one response carrying the two CORS headers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bridge/ipc_scheme.h"

namespace {

std::string_view take_line(std::string_view& rest) {
  const auto end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmere;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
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

  int responses = 0;
  const WebviewRef sender{"main", "main"};
  IpcSchemeHandler handler([](Call call) { call.answer(Answer::error_text(call.command)); });
  handler.handle(std::move(request), &sender, [&](HttpResponse response) {
    ++responses;
    if (find_header(response.headers, "Access-Control-Allow-Origin") != "*") std::abort();
    if (find_header(response.headers, "Access-Control-Expose-Headers") != "Shell-Response") {
      std::abort();
    }
    if (response.status != 200 && response.status != 405 && response.status != 500) std::abort();
  });
  if (responses != 1) std::abort();
  return 0;
}
