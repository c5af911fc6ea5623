// Reading the stand-in WebView2Loader.dll's log in tests: one line per call the host made.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quillmere::testing {

// `name` inside the temporary folder.
inline std::wstring temp_path(const std::wstring& name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

inline std::vector<std::string> read_lines(const std::wstring& path) {
  std::vector<std::string> lines;
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return lines;
  std::string line;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  std::fclose(file);
  return lines;
}

// Index of the first line at or after `from` that starts with `prefix`, or -1.
inline long find_line(const std::vector<std::string>& lines, const std::string& prefix,
                      std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) return static_cast<long>(i);
  }
  return -1;
}

// Empty when every expected line start appears in order; otherwise the first one missing.
inline std::string first_missing_in_order(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected,
                                          std::size_t from = 0) {
  for (const std::string& prefix : expected) {
    const long at = find_line(lines, prefix, from);
    if (at < 0) return prefix;
    from = static_cast<std::size_t>(at) + 1;
  }
  return {};
}

// The lines as one text, for failure messages.
inline std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace quillmere::testing
