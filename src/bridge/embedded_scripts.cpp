/*
 * Looks up a compiled-in page script by exact name, scanning the list in order.
 */
#include "bridge/embedded_scripts.h"

namespace quillmere {

std::string_view embedded_script(std::string_view name) {
  for (const EmbeddedScript& script : embedded_scripts()) {
    if (script.name == name) return script.text;
  }
  return {};
}

}  // namespace quillmere
