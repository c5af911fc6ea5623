// Holds our WebView2 COM declarations to the fact sheet, both ways: every declared interface
// has the sheet's IID and base, every declared method sits at the sheet's slot, and every
// method the sheet lists for a declared interface is declared.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "unit/host/webview/webview2/abi_sheet.h"
#include "unit/host/webview/webview2/declared_interfaces.h"

namespace quillmere {
namespace {

// Gives a pointer into the static table, or null when the sheet has no such interface, so callers
// assert before they dereference.
const SheetInterface* find_sheet_interface(std::string_view name) {
  const auto found = std::ranges::find(kSheetInterfaces, name, &SheetInterface::name);
  return found == std::end(kSheetInterfaces) ? nullptr : &*found;
}

// Both names must match, because a method name alone need not be unique across interfaces.
const SheetMethod* find_sheet_method(std::string_view interface_name, std::string_view method) {
  for (const SheetMethod& row : kSheetMethods) {
    if (row.interface_name == interface_name && row.method == method) return &row;
  }
  return nullptr;
}

TEST(ComDeclarations, EveryDeclaredInterfaceHasTheSheetsIidAndBase) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(declared_interfaces().empty());
  for (const DeclaredInterface& declared : declared_interfaces()) {
    SCOPED_TRACE(std::string(declared.name));
    const SheetInterface* sheet = find_sheet_interface(declared.name);
    ASSERT_NE(sheet, nullptr) << "not in the sheet";
    EXPECT_EQ(declared.iid, sheet->iid);
    EXPECT_EQ(declared.base, sheet->base);
  }
}

TEST(ComDeclarations, EveryDeclaredMethodSitsAtTheSheetsSlot) {
  for (const DeclaredInterface& declared : declared_interfaces()) {
    for (const DeclaredMethod& method : declared.methods) {
      SCOPED_TRACE(std::string(declared.name) + "::" + std::string(method.name));
      const SheetMethod* sheet = find_sheet_method(declared.name, method.name);
      ASSERT_NE(sheet, nullptr) << "not in the sheet";
      // The slot is optional and is dereferenced next, so a method without one has to end the test
      // here.
      ASSERT_TRUE(method.slot.has_value()) << "not a plain virtual member";
      EXPECT_EQ(*method.slot, sheet->slot);
    }
  }
}

// Goes from the sheet to the declarations, the reverse of the slot test. That catches a method
// left out of an interface, and EXPECT rather than ASSERT lets one run report every gap.
TEST(ComDeclarations, EveryMethodTheSheetListsForADeclaredInterfaceIsDeclared) {
  for (const DeclaredInterface& declared : declared_interfaces()) {
    for (const SheetMethod& row : kSheetMethods) {
      if (row.interface_name != declared.name) continue;
      const bool is_declared = std::ranges::any_of(
          declared.methods, [&](const DeclaredMethod& m) { return m.name == row.method; });
      EXPECT_TRUE(is_declared) << declared.name << "::" << row.method << " (slot " << row.slot
                               << ") is not declared";
    }
  }
}

TEST(ComDeclarations, EveryDeclaredEnumMemberHasTheSheetsValue) {
  ASSERT_FALSE(declared_enum_values().empty());
  for (const DeclaredEnumValue& declared : declared_enum_values()) {
    SCOPED_TRACE(std::string(declared.enum_name) + "_" + std::string(declared.member));
    const auto sheet = std::ranges::find_if(kSheetEnumValues, [&](const SheetEnumValue& row) {
      return row.enum_name == declared.enum_name && row.member == declared.member;
    });
    // find_if returns the end iterator for an unknown member, and reading its value would be out
    // of bounds, hence ASSERT.
    ASSERT_NE(sheet, std::end(kSheetEnumValues)) << "not in the sheet";
    EXPECT_EQ(declared.value, sheet->value);
  }
}

TEST(ComDeclarations, EveryMemberTheSheetListsForADeclaredEnumIsDeclared) {
  for (const SheetEnumValue& row : kSheetEnumValues) {
    const auto of_enum = [&](const DeclaredEnumValue& declared) {
      return declared.enum_name == row.enum_name;
    };
    // An enum counts as declared once one of its members is. From then on each member the sheet
    // lists for it is required, while enums with no declared member are skipped.
    if (std::ranges::none_of(declared_enum_values(), of_enum)) continue;
    EXPECT_TRUE(std::ranges::any_of(declared_enum_values(),
                                    [&](const DeclaredEnumValue& declared) {
                                      return of_enum(declared) && declared.member == row.member;
                                    }))
        << row.enum_name << "_" << row.member << " (" << row.value << ") is not declared";
  }
}

TEST(ComDeclarations, IUnknownMethodsOpenEveryVtable) {
  using QueryInterfaceMember = HRESULT (STDMETHODCALLTYPE IUnknown::*)(REFIID, void**);
  // The cast names the exact signature, since the Windows SDK also gives IUnknown a template
  // overload of QueryInterface and a bare address would be ambiguous. These three methods fill
  // slots 0 to 2, so an interface derived directly from IUnknown starts its own at 3.
  EXPECT_EQ(vtable_slot(static_cast<QueryInterfaceMember>(&IUnknown::QueryInterface)), 0U);
  EXPECT_EQ(vtable_slot(&IUnknown::AddRef), 1U);
  EXPECT_EQ(vtable_slot(&IUnknown::Release), 2U);
}

TEST(ComDeclarations, LaterVersionsReachEarlierMethodsAtTheirSlots) {
  // The host calls base methods through the newest pointer it holds.
  EXPECT_EQ(vtable_slot(&ICoreWebView2_22::Navigate), 5U);
  // Each version derives from the one before and appends its methods, so a newer pointer keeps the
  // older slots: Navigate stays at 5 while this later addition sits at 123.
  EXPECT_EQ(vtable_slot(&ICoreWebView2_22::AddWebResourceRequestedFilterWithRequestSourceKinds),
            123U);
  EXPECT_EQ(vtable_slot(&ICoreWebView2Settings9::put_IsNonClientRegionSupportEnabled), 38U);
  EXPECT_EQ(vtable_slot(&ICoreWebView2Environment10::CreateCoreWebView2ControllerWithOptions), 21U);
  EXPECT_EQ(vtable_slot(&ICoreWebView2Controller2::put_DefaultBackgroundColor), 27U);
  // Inherited through Controller2, yet still below that interface's own method at 27.
  EXPECT_EQ(vtable_slot(&ICoreWebView2Controller2::Close), 24U);
}

TEST(ComDeclarations, ValueTypesHaveTheirBinarySizes) {
  EXPECT_EQ(sizeof(COREWEBVIEW2_COLOR), 4U);
  // Size alone would not notice swapped channels, so the first and last offsets pin the order as
  // well.
  EXPECT_EQ(offsetof(COREWEBVIEW2_COLOR, A), 0U);
  EXPECT_EQ(offsetof(COREWEBVIEW2_COLOR, B), 3U);
  EXPECT_EQ(sizeof(COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS), 4U);
  // Widening to 64 bits shows the sign of the underlying type: with a signed one, all bits set
  // would become 0xFFFFFFFFFFFFFFFF and the comparison would fail.
  EXPECT_EQ(static_cast<std::uint64_t>(COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL),
            0xFFFFFFFFU);
  EXPECT_EQ(sizeof(COREWEBVIEW2_WEB_RESOURCE_CONTEXT), 4U);
  EXPECT_EQ(COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, 0);
  EXPECT_EQ(sizeof(EventRegistrationToken), 8U);
}

}  // namespace
}  // namespace quillmere
