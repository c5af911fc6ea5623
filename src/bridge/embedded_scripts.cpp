#include "bridge/embedded_scripts.h"

namespace quillmere {

std::string_view embedded_script(std::string_view name) {
  constexpr std::string_view kExtension = ".js";
  for (const EmbeddedFile& script : bridge_script_files()) {
    std::string_view stem = script.name;
    if (!stem.ends_with(kExtension)) continue;
    stem.remove_suffix(kExtension.size());
    if (stem == name) return script.contents;
  }
  return {};
}

}  // namespace quillmere
