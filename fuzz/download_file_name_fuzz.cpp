// The saved name of a download from an arbitrary suggested name and address (the input split at
// its first newline), with the invariants that hold for any input: a name is always found, it
// is well-formed UTF-8 within the length limit, has no folder part, no control character and no
// leading dot, and making it safe again changes nothing. A body shorter than its announced length
// is never complete, one as long always is, whatever the encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/download_completeness.h"
#include "base/download_file_name.h"
#include "base/download_status_text.h"
#include "base/utf8.h"

namespace {

bool has_control(std::string_view name) {
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && at + 1 < name.size() && static_cast<unsigned char>(name[at + 1]) <= 0x9F) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view suggested = input.substr(0, newline);
  const std::string_view address =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const std::string name = quillmere::safe_download_name(suggested, address);
  if (name.empty() || name.size() > quillmere::kMaxDownloadNameBytes) std::abort();
  if (!quillmere::is_valid_utf8(name) || has_control(name)) std::abort();
  if (name.find_first_of("/\\") != std::string::npos) std::abort();
  if (name.front() == '.' || name.front() == ' ' || name.back() == ' ') std::abort();
  if (quillmere::safe_download_name(name, "") != name) std::abort();
  const std::string shown = quillmere::shown_download_name(suggested);
  if (!quillmere::is_valid_utf8(shown)) std::abort();
  // The address line also serves as a Content-Encoding header.
  if (quillmere::download_is_complete(size + 1, "", size)) std::abort();
  if (!quillmere::download_is_complete(size, address, size)) std::abort();
  (void)quillmere::download_is_complete(size + 1, address, size);
  return 0;
}
