#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/http_message.h"

namespace quillmere {

// A body parked for a page to fetch: a JSON text or raw bytes.
struct PendingBody {
  enum class Kind { kJson, kBytes };
  Kind kind = Kind::kJson;
  std::string json;
  Bytes bytes;

  static PendingBody from_json(std::string text) { return {Kind::kJson, std::move(text), {}}; }
  static PendingBody from_bytes(Bytes data) { return {Kind::kBytes, {}, std::move(data)}; }
};

// Bodies waiting for the channel-fetch command, per web view label. Each web view has its
// own id counter starting at 0; ids still in use are skipped. Shared by all threads.
class PendingBodyStore {
 public:
  // Parks `body` for the web view and returns its id.
  std::uint32_t put(std::string_view webview_label, PendingBody body);
  // Removes and returns the body with `id`; none when the web view has no such body.
  std::optional<PendingBody> take(std::string_view webview_label, std::uint32_t id);
  // Number of bodies parked for the web view.
  std::size_t size(std::string_view webview_label) const;

 private:
  struct Bodies {
    std::uint32_t next_id = 0;
    std::unordered_map<std::uint32_t, PendingBody> by_id;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Bodies, std::less<>> webviews_;
};

}  // namespace quillmere
