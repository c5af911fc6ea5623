#pragma once

// The platform's wiring: one of gtk/ and win32/, chosen by CMake, defines these. It is the
// only code that knows which window system, web view backend and traits go together.

#include "host/host.h"
#include "program/startup.h"

namespace quillmere {

// What start-up needs of the platform before the host exists.
StartupPlatform startup_platform();

// Runs the host on this platform's window system and web view runtime, with the platform's
// traits, on the main thread; returns the exit code the process ends with.
int run_host(HostContext& context);

}  // namespace quillmere
