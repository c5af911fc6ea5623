#include "base/download_file_name.h"

#include <string>

#include "base/percent.h"
#include "base/url/url.h"
#include "base/utf8.h"

namespace quillmere {

namespace {

constexpr std::string_view kFallbackName = "download";
constexpr std::string_view kPartialSuffix = ".part";
// An extension longer than this is taken as part of the name when a long name is cut.
constexpr std::size_t kMaxKeptExtensionBytes = 16;

// C0, DEL, C1 (U+0080 to U+009F, encoded as C2 80 to C2 9F), and the bidirectional controls,
// which would show a name in another order than it is ("results<U+202E>fdp.exe" shows as
// "resultsexe.pdf"): U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069 (E2 80 8E, E2 80 8F,
// E2 80 AA to E2 80 AE, E2 81 A6 to E2 81 A9).
bool is_control(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x20 || lead == 0x7F) return true;
  if (lead == 0xC2 && at + 1 < text.size()) {
    return static_cast<unsigned char>(text[at + 1]) <= 0x9F;
  }
  if (lead != 0xE2 || at + 2 >= text.size()) return false;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  const auto third = static_cast<unsigned char>(text[at + 2]);
  if (second == 0x80) return third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE);
  return second == 0x81 && third >= 0xA6 && third <= 0xA9;
}

std::string_view last_folder_part(std::string_view text) {
  const std::size_t separator = text.find_last_of("/\\");
  return separator == std::string_view::npos ? text : text.substr(separator + 1);
}

// The longest start of `text` (valid UTF-8) that has at most `bytes` bytes and ends on a
// character boundary.
std::string_view cut_at_boundary(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + decode_utf8_sequence(text, end).length;
    if (next > bytes) break;
    end = next;
  }
  return text.substr(0, end);
}

std::string shortened(const std::string& name) {
  if (name.size() <= kMaxDownloadNameBytes) return name;
  const std::size_t dot = name.rfind('.');
  std::string_view extension;
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxKeptExtensionBytes) {
    extension = std::string_view(name).substr(dot);
  }
  const std::string_view stem = std::string_view(name).substr(0, name.size() - extension.size());
  std::string cut(cut_at_boundary(stem, kMaxDownloadNameBytes - extension.size()));
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  cut.append(extension);
  return cut;
}

std::string made_safe(std::string_view raw) {
  const std::string text = repair_utf8(raw);
  const std::string_view part = last_folder_part(text);
  std::string name;
  name.reserve(part.size());
  for (std::size_t at = 0; at < part.size();) {
    const std::size_t length = decode_utf8_sequence(part, at).length;
    if (!is_control(part, at)) name.append(part.substr(at, length));
    at += length;
  }
  const std::size_t first = name.find_first_not_of(". ");
  if (first == std::string::npos) return {};
  name.erase(0, first);
  name.erase(name.find_last_not_of(' ') + 1);
  return shortened(name);
}

// The last segment of the address's path, percent-decoded; empty for an address without one.
std::string address_name(std::string_view address) {
  auto url = parse_url(address);
  if (!url || url->has_opaque_path) return {};
  return percent_decode_utf8(last_folder_part(url->path));
}

}  // namespace

std::string safe_download_name(std::string_view suggested, std::string_view address) {
  if (std::string name = made_safe(suggested); !name.empty()) return name;
  if (std::string name = made_safe(address_name(address)); !name.empty()) return name;
  return std::string(kFallbackName);
}

std::optional<std::string> unique_download_name(
    std::string_view name, const std::function<bool(std::string_view)>& taken) {
  if (!taken(name)) return std::string(name);
  const std::size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = has_extension ? name.substr(0, dot) : name;
  const std::string_view extension = has_extension ? name.substr(dot) : std::string_view();
  for (int number = 1; number <= kMaxNumberedNames; ++number) {
    std::string candidate(stem);
    candidate.append(" (").append(std::to_string(number)).append(")").append(extension);
    if (!taken(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string partial_download_name(std::string_view name) {
  return std::string(name).append(kPartialSuffix);
}

}  // namespace quillmere
