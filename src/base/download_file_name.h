#pragma once

// The name a download is saved under. A page controls both the response's file name and the
// address, so neither may reach outside the download folder, hide the file, or carry bytes that
// a terminal or a file manager would act on. Pure functions: any thread, nothing kept.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// Longest saved name, in bytes: with " (999)" and the partial suffix it stays well inside the
// 255 bytes that Linux file systems allow for one name.
inline constexpr std::size_t kMaxDownloadNameBytes = 200;

// The file name to save under: the response's suggested name (from Content-Disposition, as
// the web view parsed it), else the last segment of the address's path, percent-decoded, else
// "download". Either is made safe: ill-formed UTF-8 becomes U+FFFD; only the part after the
// last "/" or "\" is kept; control characters (U+0000 to U+001F, U+007F to U+009F) are removed;
// leading dots and spaces and trailing spaces are removed; and a name longer than
// kMaxDownloadNameBytes is cut at a character boundary, keeping a short extension.
std::string safe_download_name(std::string_view suggested, std::string_view address);

// `name` when `taken` says it is free, else "stem (1).ext", "stem (2).ext" and so on up to
// kMaxNumberedNames; none when all of those are taken. `taken` is asked about each candidate
// in turn and must not throw.
inline constexpr int kMaxNumberedNames = 999;
std::optional<std::string> unique_download_name(std::string_view name,
                                                const std::function<bool(std::string_view)>& taken);

// The temporary name beside the final one that a download is written under until it is
// complete.
std::string partial_download_name(std::string_view name);

}  // namespace quillmere
