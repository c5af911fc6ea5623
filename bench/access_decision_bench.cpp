// What every page call pays before any command runs: the decision for a call from the web
// application (a remote page) that the empty grant table refuses.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "access/access_decision.h"

namespace {

using namespace quillmere;

constexpr char kHostKey[] = "Ab3dE5gH7jK9mN1pQ3sT";

Call remote_call(Answer* sink) {
  Call call;
  call.command = "plugin:window|internal_toggle_maximize";
  call.invoke_key = kHostKey;
  call.window_label = "main";
  call.webview_label = "main";
  call.page_url.href = "https://results.example.org/";
  call.page_url.scheme = "https";
  call.page_url.host = "results.example.org";
  call.page_url.host_type = HostType::kDomain;
  call.page_url.path = "/";
  call.answerer = [sink](Answer answer) { *sink = std::move(answer); };
  return call;
}

// The whole decision, including handing the call over (a copy of a prepared call).
void BM_RefusedRemoteCall(benchmark::State& state) {
  const AccessAuthority authority(build_access_catalogue(), build_grant_table());
  const AdditionalSchemeTable schemes;
  const CommandRegistry groups;
  std::ostringstream errors;
  AccessDecision decision(kHostKey, authority, schemes, groups, nullptr,
                          [&errors](std::string_view line) { errors << line; });
  Answer answer;
  const Call prepared = remote_call(&answer);
  for (auto _ : state) {
    decision.handle_call(prepared);
    benchmark::DoNotOptimize(answer.json.data());
  }
  if (answer.json != "\"Command plugin:window|internal_toggle_maximize not allowed by ACL\"") {
    state.SkipWithError("unexpected answer");
  }
}
BENCHMARK(BM_RefusedRemoteCall);

// The copy of the prepared call alone, to tell the decision's own share.
void BM_CallCopyOnly(benchmark::State& state) {
  Answer answer;
  const Call prepared = remote_call(&answer);
  for (auto _ : state) {
    Call copy = prepared;
    benchmark::DoNotOptimize(copy.command.data());
  }
}
BENCHMARK(BM_CallCopyOnly);

}  // namespace
