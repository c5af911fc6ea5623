// Every COM interface the program declares, with every method it declares, as seen by the
// compiler: the IID from __uuidof and the vtable slot read from a pointer to the member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/webview/webview2/vtable_slot.h"
#include "host/webview/webview2/webview2_com.h"

namespace quillmere {

struct DeclaredMethod {
  std::string_view name;
  std::optional<std::size_t> slot;
};

struct DeclaredInterface {
  std::string_view name;
  std::string iid;
  std::string_view base;
  std::vector<DeclaredMethod> methods;
};

std::string iid_text(const IID& iid);

template <typename Interface, typename Base>
DeclaredInterface declared_interface(std::string_view name, std::string_view base,
                                     std::vector<DeclaredMethod> methods) {
  static_assert(std::is_base_of_v<Base, Interface>);
  return DeclaredInterface{name, iid_text(__uuidof(Interface)), base, std::move(methods)};
}

// All interfaces declared in host/webview/webview2, in the order of their headers.
const std::vector<DeclaredInterface>& declared_interfaces();

struct DeclaredEnumValue {
  std::string_view enum_name;
  std::string_view member;  // without the enum's prefix
  std::int64_t value;
};

// The members of the enums that report the runtime's failures, as declared.
const std::vector<DeclaredEnumValue>& declared_enum_values();

}  // namespace quillmere
