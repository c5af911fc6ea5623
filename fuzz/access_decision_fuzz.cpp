// The access decision over arbitrary calls: the input is split at '\n' into command key,
// invoke key, window label, web view label and page scheme/host; the first byte picks
// whether the invoke key is replaced by the host's. The decision runs with the command groups
// the program has (page_call_fixture.h). Checks that the key splitter's parts lie inside the
// key, that every call with the right key is answered exactly once, and that every other call
// is dropped unanswered with one mismatch line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "access/command_key.h"
#include "page_call_fixture.h"

namespace {

using namespace quillmere;

std::vector<std::string_view> fields(std::string_view input, std::size_t count) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < count) {
    const std::size_t nl = input.find('\n');
    if (nl == std::string_view::npos) break;
    out.push_back(input.substr(0, nl));
    input.remove_prefix(nl + 1);
  }
  out.push_back(input);
  out.resize(count);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool use_host_key = (data[0] & 1) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto f = fields(input, 6);

  const CommandKeyParts parts = split_command_key(f[0]);
  if (parts.is_group_command) {
    const auto inside = [&](std::string_view part) {
      return part.empty() ||
             (part.data() >= f[0].data() && part.data() + part.size() <= f[0].data() + f[0].size());
    };
    if (!f[0].starts_with("plugin:") || !inside(parts.group) || !inside(parts.command) ||
        parts.group.find('|') != std::string_view::npos ||
        parts.command.find('|') != std::string_view::npos) {
      std::abort();
    }
  }

  fuzz::PageCallFixture host;
  Call call;
  call.command = std::string(f[0]);
  call.invoke_key = use_host_key ? std::string(fuzz::kFuzzInvokeKey) : std::string(f[1]);
  call.window_label = std::string(f[2]);
  call.webview_label = std::string(f[3]);
  call.page_url.scheme = std::string(f[4]);
  call.page_url.host = std::string(f[5]);
  call.page_url.host_type = HostType::kDomain;
  int answers = 0;
  call.answerer = [&answers](Answer) { ++answers; };
  const bool key_matches = call.invoke_key == fuzz::kFuzzInvokeKey;
  host.handle_call(std::move(call));
  if (answers != (key_matches ? 1 : 0)) std::abort();
  if (host.mismatch_lines() != (key_matches ? 0u : 1u)) std::abort();
  return 0;
}
