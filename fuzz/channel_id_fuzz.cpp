// Channel ids, as a "__CHANNEL__:<id>" payload text and as the Shell-Channel-Id header: what
// reads back is the number written in decimal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge/answer_channel.h"
#include "bridge/header_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmere;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto id = parse_channel_reference(text)) {
    if (parse_channel_reference(std::string(kChannelPrefix) + std::to_string(*id)) != *id) {
      std::abort();
    }
  } else if (id.error().message.find(text) == std::string::npos) {
    std::abort();  // the error quotes the text
  }
  if (const auto id = parse_decimal_u32(text, /*allow_plus=*/true)) {
    if (parse_decimal_u32(std::to_string(*id)) != *id) std::abort();
  }
  return 0;
}
