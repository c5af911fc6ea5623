// Host-side cost of one refused page call on the scheme path: read the POST for
// "plugin:app|version" with the bridge's headers and the body {}, decide, build the response.
#include <benchmark/benchmark.h>

#include <string>

#include "bridge/ipc_scheme.h"

namespace quillmere {
namespace {

constexpr std::string_view kInvokeKey = "rB:3}k0&wP9^Lx2Qm=Zc";

HttpRequest version_request() {
  HttpRequest request;
  request.method = "POST";
  request.url = "ipc://localhost/plugin%3Aapp%7Cversion";
  request.headers = {{"Content-Type", "application/json"},
                     {"Shell-Callback", "2863311530"},
                     {"Shell-Error", "1431655765"},
                     {"Shell-Invoke-Key", std::string(kInvokeKey)},
                     {"Origin", "https://results.example.org"}};
  request.body = {'{', '}'};
  return request;
}

// Stands in for the access decision under empty grants: checks the key, refuses the call.
void refuse(Call call) {
  if (call.invoke_key != kInvokeKey) return;
  call.answer(Answer::error_text("Command " + call.command + " not allowed by ACL"));
}

void BM_RefusedCallOnTheSchemePath(benchmark::State& state) {
  const HttpRequest prepared = version_request();
  const IpcSchemeHandler handler(refuse);
  const WebviewRef sender{"main", "main"};
  HttpResponse last;
  for (auto _ : state) {
    HttpRequest request = prepared;  // the host builds one per request
    handler.handle(std::move(request), &sender,
                   [&last](HttpResponse response) { last = std::move(response); });
    benchmark::DoNotOptimize(last);
  }
  if (last.status != 200) state.SkipWithError("the call was not refused");
}
BENCHMARK(BM_RefusedCallOnTheSchemePath);

}  // namespace
}  // namespace quillmere

BENCHMARK_MAIN();
