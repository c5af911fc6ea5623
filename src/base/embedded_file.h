#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quillmere {

// A file the build compiled into the program (quillmere_embed_files in cmake/EmbedFiles.cmake).
struct EmbeddedFile {
  std::string_view name;      // its file name, without the folder
  std::string_view contents;  // its bytes, exactly as in the file

  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
  }
};

}  // namespace quillmere
