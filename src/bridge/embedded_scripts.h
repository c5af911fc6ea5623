#pragma once

#include <span>
#include <string_view>

namespace quillmere {

// One page script as compiled into the program: its file name without ".js", and its text.
struct EmbeddedScript {
  std::string_view name;
  std::string_view text;
};

// Every script of bridge/scripts/, sorted by name.
std::span<const EmbeddedScript> embedded_scripts();

// The text of the named script; empty when there is none.
std::string_view embedded_script(std::string_view name);

}  // namespace quillmere
