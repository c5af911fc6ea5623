#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// UTF-8 <-> UTF-16 for Windows calls; invalid input becomes U+FFFD.
std::wstring to_wide(std::string_view text);
std::string to_utf8(std::wstring_view text);

// The system's message for GetLastError(), followed by " (os error N)".
std::string last_error_text();

// The system's message for an error code (a Win32 error or an HRESULT), without its trailing
// line break; empty when the system has none.
std::string system_message(unsigned long code);

}  // namespace quillmere
