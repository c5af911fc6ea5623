#pragma once

#include <string>

namespace quillmere {

// One document-creation script of a web view.
struct PageScript {
  std::string source;
  // Runs in the main frame only where the web view layer can register it so (WebKitGTK).
  // WebView2 runs every script in every frame, and this build registers no such script there.
  bool main_frame_only = false;
  friend bool operator==(const PageScript&, const PageScript&) = default;
};

}  // namespace quillmere
