#include <windows.h>

#include <cstdio>

#include "base/fatal.h"

namespace quillmere {

namespace {

constexpr DWORD kMaxFrames = 62;  // the most CaptureStackBackTrace takes on older systems

}  // namespace

void write_stack_backtrace() {
  void* frames[kMaxFrames];
  const USHORT count = CaptureStackBackTrace(0, kMaxFrames, frames, nullptr);
  for (USHORT i = 0; i < count; ++i) {
    // Module and offset, so the frame can be looked up in the module's symbols.
    HMODULE module = nullptr;
    char module_path[MAX_PATH] = "?";
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(frames[i]), &module)) {
      GetModuleFileNameA(module, module_path, MAX_PATH);
    }
    const auto address = reinterpret_cast<unsigned long long>(frames[i]);
    const auto offset = address - reinterpret_cast<unsigned long long>(module);
    std::fprintf(stderr, "%4u: 0x%016llx %s+0x%llx\n", static_cast<unsigned>(i), address,
                 module_path, module != nullptr ? offset : 0ULL);
  }
  std::fflush(stderr);
}

}  // namespace quillmere
