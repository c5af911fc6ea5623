#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quillmere {

// Recognises a resource by its leading bytes (HTML documents, XML, PDF, PostScript, images,
// fonts, archives, audio and video) and names its MIME type; nullopt when no signature fits.
std::optional<std::string_view> sniff_mime_type(std::span<const std::uint8_t> bytes);

}  // namespace quillmere
