#pragma once

// The folders from which the process loads DLLs that are named without a path.
//
// Threading: call once, on the main thread, at start-up before any window or web view exists
// (it changes a setting of the whole process, which no later code should see change).

namespace quillmere {

// Leaves only the program's folder, System32 and folders added with AddDllDirectory to the
// search: never the working directory or PATH. Returns false when the system refused.
bool restrict_dll_search();

}  // namespace quillmere
