// The message-port path on arbitrary posted texts: each text either becomes one call or one
// console.error in the posting page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bridge/post_message.h"

namespace {

class CountingWebviews : public quillmere::WebviewScripts {
 public:
  bool evaluate(std::string_view, std::string script) override {
    if (!script.starts_with("console.error(")) std::abort();
    ++evaluations;
    return true;
  }
  std::vector<std::string> webview_labels() const override { return {"main"}; }
  int evaluations = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmere;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CountingWebviews webviews;
  PendingBodyStore store;
  int calls = 0;
  PostMessageHandler handler(webviews, store, [&](Call) { ++calls; });
  handler.handle(text, Url{}, WebviewRef{"main", "main"});
  if (calls + webviews.evaluations != 1) std::abort();
  if ((calls == 1) != parse_posted_call(text).has_value()) std::abort();
  return 0;
}
