#pragma once

#include "host/colour_scheme.h"

namespace quillmere {

// Sets the GTK-wide dark variant, which both the window frame and WebKit's
// prefers-color-scheme follow. Main thread only.
void apply_gtk_colour_scheme(ColourScheme scheme);

}  // namespace quillmere
