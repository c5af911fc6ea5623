#include "bridge/embedded_scripts.h"

namespace quillmere {

std::string_view embedded_script(std::string_view name) {
  constexpr std::string_view kExtension = ".js";
  for (const EmbeddedFile& script : bridge_script_files()) {
    if (script.name.size() == name.size() + kExtension.size() && script.name.starts_with(name) &&
        script.name.ends_with(kExtension))
      return script.contents;
  }
  return {};
}

}  // namespace quillmere
