// Host-side cost of one refused page call on the scheme path: read the POST for
// "plugin:app|version" with the bridge's headers and the body {}, decide, build the response.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "access/access_decision.h"
#include "bridge/channel_group.h"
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

void BM_RefusedCallOnTheSchemePath(benchmark::State& state) {
  // The program's access decision: empty grants, the channel group registered.
  const AccessAuthority authority(build_access_catalogue(), build_grant_table());
  const AdditionalSchemeTable schemes;
  PendingBodyStore store;
  CommandRegistry groups;
  if (!groups.add(std::string(kChannelGroupName), std::make_shared<ChannelGroup>(store))) {
    state.SkipWithError("could not register the channel group");
    return;
  }
  std::ostringstream errors;
  AccessDecision decision(std::string(kInvokeKey), authority, schemes, groups, nullptr,
                          [&errors](std::string_view line) { errors << line; });

  const HttpRequest prepared = version_request();
  const IpcSchemeHandler handler([&decision](Call call) { decision.handle_call(std::move(call)); });
  const WebviewRef sender{"main", "main"};
  HttpResponse last;
  for (auto _ : state) {
    HttpRequest request = prepared;  // the host builds one per request
    handler.handle(std::move(request), &sender,
                   [&last](HttpResponse response) { last = std::move(response); });
    benchmark::DoNotOptimize(last);
  }
  const std::string body(last.body.begin(), last.body.end());
  if (last.status != 200 || body != "\"Command plugin:app|version not allowed by ACL\"") {
    state.SkipWithError("the call was not refused");
  }
}
BENCHMARK(BM_RefusedCallOnTheSchemePath);

}  // namespace
}  // namespace quillmere

BENCHMARK_MAIN();
