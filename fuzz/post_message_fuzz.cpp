// The message-port path on arbitrary posted texts, through the access decision and the command
// groups the program has, with the answer delivered back into the posting page.
// Checks: a text the reader refuses becomes exactly one console.error in the posting page and
// no call; a call with another invoke key gets no script and one mismatch line; a call with
// the host's key is answered in the posting page; no script goes to another page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/url/url.h"
#include "bridge/post_message.h"
#include "page_call_fixture.h"

namespace {

bool all_in_posting_page(const quillmere::fuzz::RecordingWebviews& webviews) {
  for (const auto& [label, script] : webviews.scripts) {
    if (label != "main") return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmere;
  static const Url local_page = *parse_url("http://shell.localhost/index.html");
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  fuzz::PageCallFixture host;
  int calls_in = 0;
  bool right_key = false;
  const PostMessageHandler handler(host.webviews, host.store, [&](Call call) {
    ++calls_in;
    right_key = call.invoke_key == fuzz::kFuzzInvokeKey;
    host.handle_call(std::move(call));
  });
  handler.handle(text, local_page, WebviewRef{"main", "main"});

  const auto& scripts = host.webviews.scripts;
  if (calls_in != (parse_posted_call(text).has_value() ? 1 : 0)) std::abort();
  if (calls_in == 0) {
    if (scripts.size() != 1 || !scripts[0].second.starts_with("console.error(")) std::abort();
    if (host.mismatch_lines() != 0) std::abort();
  } else if (!right_key) {
    if (!scripts.empty() || host.mismatch_lines() != 1) std::abort();
  } else {
    if (scripts.empty() || host.mismatch_lines() != 0) std::abort();
  }
  if (!all_in_posting_page(host.webviews)) std::abort();
  return 0;
}
