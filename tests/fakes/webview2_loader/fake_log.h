// The stand-in runtime's call log: one line per call or page event, appended to the file
// named by QUILLMERE_FAKE_WEBVIEW2_LOG (nothing is written when it is unset).
//
// Line format: a name, then space-separated `key=value` fields. Names are
// `<Object>.<Method>` for calls the host makes (Settings.put_IsStatusBarEnabled) and
// `Page.<Event>` for what the scripted page does and receives. Values are decimal numbers,
// `null` for a null text, or JSON: text as a JSON string, header lists as a JSON array of
// "Name: value" strings. Example:
//   Page.Response id=2 status=200 reason="OK" headers=["Content-Type: application/json"] body="{}"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/webview/webview2/com_types.h"

namespace quillmere::fake_webview2 {

inline constexpr wchar_t kLogPathVariable[] = L"QUILLMERE_FAKE_WEBVIEW2_LOG";

void log_line(std::string_view line);

// Field values.
std::string text(std::string_view utf8);
std::string text(LPCWSTR wide);  // null gives `null`
std::string header_list(const std::vector<std::pair<std::wstring, std::wstring>>& headers);
std::string hex(unsigned long value);

std::string utf8(std::wstring_view wide);
std::wstring wide(std::string_view utf8);

// A copy the receiver frees with CoTaskMemFree, as the runtime hands out texts.
LPWSTR task_memory_copy(std::wstring_view text);

}  // namespace quillmere::fake_webview2
