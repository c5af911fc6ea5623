// The WebView2 fact sheet as data: each interface's IID and base, each method's vtable slot,
// each enum member's value.
// The rows are generated at build time from the sheet by tools/webview2_abi_table.py.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillmere {

struct SheetInterface {
  std::string_view name;
  std::string_view iid;  // lower-case 8-4-4-4-12 form
  std::string_view base;
};

struct SheetMethod {
  std::string_view interface_name;
  std::string_view method;
  std::size_t slot;
};

struct SheetEnumValue {
  std::string_view enum_name;
  std::string_view member;  // without the enum's prefix
  std::int64_t value;
};

#include "unit/host/webview/webview2/webview2_abi_sheet.inc"

}  // namespace quillmere
