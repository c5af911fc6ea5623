#pragma once

// Whether a download that the web view reports as finished holds the whole body. A server that
// closes the connection early may still be taken as having finished; the length it announced
// tells. Pure function: any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere {

// `content_length`: the response's Content-Length, none when it sent none; `content_encoding`:
// its Content-Encoding header as sent (empty when absent); `saved_bytes`: the size of the file
// written. Complete when no length was announced, when the body was encoded (the announced
// length is then the encoded one, and the saved file is decoded), or when the file has at least
// that many bytes.
bool download_is_complete(std::optional<std::uint64_t> content_length,
                          std::string_view content_encoding, std::uint64_t saved_bytes);

}  // namespace quillmere
