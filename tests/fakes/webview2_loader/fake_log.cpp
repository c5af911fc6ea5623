/*
 * Formats field values and appends finished lines to the log file. Callers build the whole line
 * first, and log_line() opens, writes and closes the file for each one, silently dropping the line
 * when there is no usable path. Texts are written as JSON, so a line break inside a value is
 * escaped and cannot split a line.
 */
#include "fakes/webview2_loader/fake_log.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "base/win32/wide_text.h"

namespace quillmere::fake_webview2 {
namespace {

std::string json_text(std::string_view utf8_text) {
  // Invalid UTF-8 is replaced instead of making dump() throw, and the indent of -1 keeps the
  // result on one line.
  return nlohmann::json(std::string(utf8_text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void log_line(std::string_view line) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(kLogPathVariable, path, MAX_PATH);
  // Zero means no path is set. When the buffer is too small the call returns the size it needs, so
  // MAX_PATH or more means `path` holds nothing usable.
  if (length == 0 || length >= MAX_PATH) return;
  // Binary mode keeps '\n' from being written as "\r\n".
  FILE* file = _wfopen(path, L"ab");
  if (file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fclose(file);
}

std::string text(std::string_view utf8_text) { return json_text(utf8_text); }

std::string text(LPCWSTR wide_text) {
  return wide_text == nullptr ? "null" : json_text(utf8(wide_text));
}

std::string header_list(const std::vector<std::pair<std::wstring, std::wstring>>& headers) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, value] : headers) list.push_back(utf8(name) + ": " + utf8(value));
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string hex(unsigned long value) {
  char buffer[16];
  // Pads to eight digits: 5 gives 0x00000005.
  std::snprintf(buffer, sizeof buffer, "0x%08lX", value);
  return buffer;
}

std::string utf8(std::wstring_view wide_text) { return to_utf8(wide_text); }

std::wstring wide(std::string_view utf8_text) { return to_wide(utf8_text); }

LPWSTR task_memory_copy(std::wstring_view source) {
  // Three characters take (3 + 1) * 2 = 8 bytes; the view may lack a terminator, so it is written
  // separately.
  const std::size_t bytes = (source.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, source.data(), source.size() * sizeof(wchar_t));
  copy[source.size()] = L'\0';
  return copy;
}

}  // namespace quillmere::fake_webview2
