// Reading a web resource request into the host's form: canonical address, method, headers,
// and a body read no further than the cap; and the response headers' text.
#include "host/webview/webview2/web_resource_exchange.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>

namespace quillmere {
namespace {

using Microsoft::WRL::ComPtr;

// Hands read_web_resource_request a hand-made COM request and checks the address, method and body
// that come back, then checks response_header_text and reason_phrase on fixed values.
// StreamRequest plays the browser's side: its strings are fresh CoTaskMemAlloc copies that the
// caller must free, and its body is an IStream returned with a reference of the caller's own. The
// request tests put a StreamRequest on the stack, with a body from memory_stream or a null one,
// and read it against the schemes in kSchemes.
LPWSTR co_task_copy(const std::wstring& text) {
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  wcscpy(copy, text.c_str());
  return copy;
}

// A request with an address, a method, no headers collection and a body stream.
class StreamRequest final : public ICoreWebView2WebResourceRequest {
 public:
  StreamRequest(std::wstring uri, std::wstring method, ComPtr<IStream> content)
      : uri_(std::move(uri)), method_(std::move(method)), content_(std::move(content)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  // The counts are constants and nothing is deleted, so a smart pointer may hold the request, but
  // not beyond the end of the test.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override {
    *uri = co_task_copy(uri_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override {
    *method = co_task_copy(method_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override {
    *content = content_.Get();
    // The caller releases what it gets. Without this AddRef it would give up the reference that
    // content_ holds.
    if (*content != nullptr) (*content)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  // The tests that expect a value also show that a failing headers call does not fail the read.
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders**) override {
    return E_NOTIMPL;
  }

 private:
  std::wstring uri_;
  std::wstring method_;
  ComPtr<IStream> content_;
};

ComPtr<IStream> memory_stream(const std::string& bytes) {
  // SHCreateMemStream returns a stream that already has one reference. Writing through
  // GetAddressOf takes it over, while a plain assignment would add a second one and leak the
  // stream.
  ComPtr<IStream> stream;
  *stream.GetAddressOf() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                             static_cast<UINT>(bytes.size()));
  return stream;
}

const std::vector<std::string> kSchemes{"shell", "ipc"};

TEST(WebResourceExchange, ABodyOverTheCapIsReadOnlyOneBytePastIt) {
  // The body has 4194305 + 100000 = 4294305 bytes, so a reader without a cap would return more
  // than the size checked below.
  const std::string body(kMaxRequestBodyRead + 100000, 'x');
  StreamRequest request(L"http://ipc.localhost/plugin%3Aapp%7Cversion", L"POST",
                        memory_stream(body));
  const auto http = read_web_resource_request(&request, kSchemes);
  ASSERT_TRUE(http.has_value()) << http.error().message;
  EXPECT_EQ(http->url, "ipc://localhost/plugin%3Aapp%7Cversion");
  EXPECT_EQ(http->method, "POST");
  // 4 MiB, the largest body the call transport takes, plus one byte to show it is too large.
  EXPECT_EQ(kMaxRequestBodyRead, 4194305U);
  EXPECT_EQ(http->body.size(), kMaxRequestBodyRead);
}

TEST(WebResourceExchange, ABodyWithinTheCapIsReadWhole) {
  StreamRequest request(L"http://shell.localhost/index.html", L"GET", memory_stream("{}"));
  const auto http = read_web_resource_request(&request, kSchemes);
  ASSERT_TRUE(http.has_value()) << http.error().message;
  EXPECT_EQ(http->url, "shell://localhost/index.html");
  EXPECT_EQ(std::string(http->body.begin(), http->body.end()), "{}");
}

TEST(WebResourceExchange, AnAddressThatIsNotServedIsNotTaken) {
  // The host is not shell.localhost or ipc.localhost, the two forms that the other tests read
  // successfully.
  StreamRequest request(L"https://app.quillmere.org/", L"GET", nullptr);
  const auto http = read_web_resource_request(&request, kSchemes);
  ASSERT_FALSE(http.has_value());
  EXPECT_TRUE(http.error().message.starts_with("WebView2 error: ")) << http.error().message;
}

TEST(WebResourceExchange, ResponseHeadersAreLinesJoinedByCrLf) {
  EXPECT_EQ(response_header_text(
                {{"Content-Type", "application/json"}, {"Access-Control-Allow-Origin", "*"}}),
            L"Content-Type: application/json\r\nAccess-Control-Allow-Origin: *");
  EXPECT_EQ(response_header_text({}), L"");
  EXPECT_STREQ(reason_phrase(200), L"OK");
  EXPECT_STREQ(reason_phrase(404), L"Not Found");
  // A status without a known phrase gives an empty string, not null.
  EXPECT_STREQ(reason_phrase(299), L"");
}

}  // namespace
}  // namespace quillmere
