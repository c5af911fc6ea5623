// Our own COM objects handed to WebView2: the environment options object and the handler
// helper. The runtime relies on their QueryInterface answers, reference counts and on
// owning the texts the getters return.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/webview/webview2/com_handler.h"
#include "host/webview/webview2/environment_options.h"

namespace quillmere {
namespace {

using Microsoft::WRL::ComPtr;

// Leaves the compatible browser version and the single sign-on flag at the defaults of the struct,
// so the getter test can check both set and untouched fields.
EnvironmentOptionValues sample_values() {
  EnvironmentOptionValues values;
  values.additional_browser_arguments =
      L"--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
      L"--autoplay-policy=no-user-gesture-required";
  values.language = L"en-US";
  values.are_browser_extensions_enabled = FALSE;
  values.scroll_bar_style = COREWEBVIEW2_SCROLLBAR_STYLE_FLUENT_OVERLAY;
  return values;
}

// Reads a getter's text and frees it as the runtime does.
template <typename Getter>
std::wstring read_text(Getter getter) {
  // Starts as null so that a getter which returns S_OK without writing its out parameter shows up
  // as the text <null> below.
  LPWSTR value = nullptr;
  EXPECT_EQ(getter(&value), S_OK);
  // Building a std::wstring from a null pointer is undefined, so null gets its own marker. The
  // marker also keeps a null result apart from an allocated empty string, which several tests
  // expect.
  std::wstring text = value != nullptr ? value : L"<null>";
  // The text has been copied by now, and CoTaskMemFree accepts null, so the failing path needs no
  // separate branch. A getter that returned a pointer to its own storage instead of a
  // CoTaskMemAlloc block would corrupt the heap here.
  CoTaskMemFree(value);
  return text;
}

TEST(EnvironmentOptions, GettersReturnCopiesTheCallerFrees) {
  const ComPtr<EnvironmentOptions> options = EnvironmentOptions::create(sample_values());
  ICoreWebView2EnvironmentOptions* base = options.Get();
  EXPECT_EQ(read_text([&](LPWSTR* v) { return base->get_AdditionalBrowserArguments(v); }),
            L"--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
            L"--autoplay-policy=no-user-gesture-required");
  EXPECT_EQ(read_text([&](LPWSTR* v) { return base->get_Language(v); }), L"en-US");
  // An option that was never set must read as an allocated empty string, not as null, which
  // read_text would turn into <null>.
  EXPECT_EQ(read_text([&](LPWSTR* v) { return base->get_TargetCompatibleBrowserVersion(v); }), L"");
  // Set to the opposite of the expected answer, so the check passes only if the getter really
  // writes the value.
  BOOL allow = TRUE;
  EXPECT_EQ(base->get_AllowSingleSignOnUsingOSPrimaryAccount(&allow), S_OK);
  EXPECT_EQ(allow, FALSE);
  // A null out parameter must be answered with an error code and not be dereferenced.
  EXPECT_EQ(base->get_Language(nullptr), E_POINTER);
}

// Starts from default values and writes through the COM interface, so each read reflects the
// setter before it: first de-DE, then the empty text.
TEST(EnvironmentOptions, SettersReplaceTheValues) {
  const ComPtr<EnvironmentOptions> options = EnvironmentOptions::create({});
  ICoreWebView2EnvironmentOptions* base = options.Get();
  EXPECT_EQ(base->put_Language(L"de-DE"), S_OK);
  EXPECT_EQ(read_text([&](LPWSTR* v) { return base->get_Language(v); }), L"de-DE");
  // Null clears the option: the next read must give an empty string, neither the old de-DE nor a
  // null pointer.
  EXPECT_EQ(base->put_Language(nullptr), S_OK);
  EXPECT_EQ(read_text([&](LPWSTR* v) { return base->get_Language(v); }), L"");
}

// Queries one object for three option interfaces and IUnknown, then checks pointer identity, that
// each sibling reaches the shared values, and that a sibling leads back to the first interface.
TEST(EnvironmentOptions, EachOptionsInterfaceHasItsOwnPointer) {
  const ComPtr<EnvironmentOptions> options = EnvironmentOptions::create(sample_values());
  ComPtr<ICoreWebView2EnvironmentOptions> base;
  ComPtr<ICoreWebView2EnvironmentOptions6> extensions;
  ComPtr<ICoreWebView2EnvironmentOptions8> scroll_bars;
  ComPtr<IUnknown> unknown;
  ASSERT_EQ(options.As(&base), S_OK);
  ASSERT_EQ(options.As(&extensions), S_OK);
  ASSERT_EQ(options.As(&scroll_bars), S_OK);
  ASSERT_EQ(options.As(&unknown), S_OK);
  // Siblings of IUnknown: each is a distinct vtable pointer into the one object.
  EXPECT_NE(static_cast<void*>(base.Get()), static_cast<void*>(extensions.Get()));
  EXPECT_NE(static_cast<void*>(extensions.Get()), static_cast<void*>(scroll_bars.Get()));
  // COM identifies an object by its IUnknown pointer, so that query needs one fixed answer
  // although three bases could supply it. Here it is the pointer of the first options interface.
  EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(base.Get()));

  BOOL enabled = TRUE;
  EXPECT_EQ(extensions->get_AreBrowserExtensionsEnabled(&enabled), S_OK);
  EXPECT_EQ(enabled, FALSE);
  COREWEBVIEW2_SCROLLBAR_STYLE style = COREWEBVIEW2_SCROLLBAR_STYLE_DEFAULT;
  EXPECT_EQ(scroll_bars->get_ScrollBarStyle(&style), S_OK);
  EXPECT_EQ(style, COREWEBVIEW2_SCROLLBAR_STYLE_FLUENT_OVERLAY);

  // Back from a sibling to the first interface.
  ComPtr<ICoreWebView2EnvironmentOptions> again;
  // QueryInterface must be symmetric: a caller holding only the scroll bar interface has to reach
  // the same base pointer as one who started from the object itself.
  ASSERT_EQ(scroll_bars.As(&again), S_OK);
  EXPECT_EQ(again.Get(), base.Get());
}

TEST(EnvironmentOptions, RefusesOptionInterfacesItDoesNotImplement) {
  const ComPtr<EnvironmentOptions> options = EnvironmentOptions::create({});
  // ICoreWebView2EnvironmentOptions2 (exclusive user data folder access), from the sheet.
  constexpr IID kOptions2 = {
      0xff85c98a, 0x1ba7, 0x4a6b, {0x90, 0xc8, 0x2b, 0x75, 0x2c, 0x89, 0xe9, 0xe2}};
  // A non-null dummy that is never dereferenced. It proves that a refused QueryInterface
  // overwrites the out parameter with null, as COM requires, so a caller cannot go on to use or
  // release a stale pointer.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(static_cast<ICoreWebView2EnvironmentOptions*>(options.Get())
                ->QueryInterface(kOptions2, &object),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST(EnvironmentOptions, LivesUntilItsLastRelease) {
  // Detach gives up the smart pointer's reference without releasing it, so the raw pointer owns
  // the single count. The sequence is then 1, 2 after AddRef, 1, and 0, after which the pointer
  // must not be used again.
  ICoreWebView2EnvironmentOptions* raw = EnvironmentOptions::create({}).Detach();
  EXPECT_EQ(raw->AddRef(), 2U);
  EXPECT_EQ(raw->Release(), 1U);
  EXPECT_EQ(raw->Release(), 0U);
}

TEST(ComHandler, InvokeCallsTheCallableWithTheArguments) {
  HRESULT seen_error = S_OK;
  // A non-null dummy, only ever compared, so the null passed to Invoke can be told apart from a
  // callable that never ran.
  ICoreWebView2Environment* seen_environment = reinterpret_cast<ICoreWebView2Environment*>(1);
  // The lambda captures locals by reference, which works because Invoke runs it before the test
  // returns. A handler that outlives its scope would have to capture by value.
  const auto handler = make_com_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
      [&](HRESULT error, ICoreWebView2Environment* environment) {
        seen_error = error;
        seen_environment = environment;
        return S_OK;
      });
  EXPECT_EQ(handler->Invoke(E_ABORT, nullptr), S_OK);
  EXPECT_EQ(seen_error, E_ABORT);
  EXPECT_EQ(seen_environment, nullptr);
}

// A handler built for one event must refuse the interface of another. Accepting it would let a
// caller run an Invoke with a different parameter list through the wrong vtable.
TEST(ComHandler, AnswersItsOwnInterfaceAndIUnknownOnly) {
  const auto handler = make_com_handler<ICoreWebView2ExecuteScriptCompletedHandler>(
      [](HRESULT, LPCWSTR) { return S_OK; });
  ComPtr<ICoreWebView2ExecuteScriptCompletedHandler> same;
  ComPtr<IUnknown> unknown;
  ComPtr<ICoreWebView2WebMessageReceivedEventHandler> other;
  EXPECT_EQ(handler.As(&same), S_OK);
  EXPECT_EQ(handler.As(&unknown), S_OK);
  EXPECT_EQ(handler.As(&other), E_NOINTERFACE);
  EXPECT_EQ(other.Get(), nullptr);
}

// Tracks the callable's lifetime through a shared_ptr it captures: the weak_ptr expires only when
// the handler, and with it the lambda and its captures, has been destroyed.
TEST(ComHandler, ReleasesTheCallableWithTheLastReference) {
  auto captured = std::make_shared<int>(7);
  std::weak_ptr<int> watch = captured;
  ICoreWebView2FocusChangedEventHandler* raw =
      make_com_handler<ICoreWebView2FocusChangedEventHandler>([captured](ICoreWebView2Controller*,
                                                                         IUnknown*) {
        return S_OK;
      }).Detach();
  // Drops the test's own strong reference, leaving the copy inside the handler as the only owner.
  // Without this the weak_ptr could never expire while the test runs.
  captured.reset();
  raw->AddRef();  // as the runtime does when it keeps a registered handler
  EXPECT_EQ(raw->Release(), 1U);
  // One reference is still held, so the callable must be alive although a Release has already
  // happened.
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(raw->Release(), 0U);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace quillmere
