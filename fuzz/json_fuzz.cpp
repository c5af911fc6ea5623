// parse_json on arbitrary bytes; whatever parses must survive a compact round trip, and the
// repair of lone surrogate escapes keeps the text's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto repaired = quillmere::replace_lone_surrogate_escapes(text);
      repaired && repaired->size() != text.size()) {
    std::abort();
  }
  const auto parsed = quillmere::parse_json(text);
  if (!parsed) return 0;
  const auto written = quillmere::to_compact_json_strict(*parsed);
  if (!written) std::abort();  // the parser only accepts valid UTF-8
  const auto reparsed = quillmere::parse_json(*written);
  if (!reparsed || quillmere::to_compact_json(*reparsed) != *written) std::abort();
  return 0;
}
