/*
 * Turns an intercepted WebView2 request into an HttpRequest, and an HttpResponse into the object
 * the runtime expects back. Reading checks the address first and gathers headers and body only for
 * a served one; building wraps the body in a stream and flattens the headers into one text. An
 * unreadable address or a failed response creation is an error, while a missing method, header
 * collection or body falls back to a default.
 */
#include "host/webview/webview2/web_resource_exchange.h"

#include <shlwapi.h>

#include <algorithm>

#include "base/win32/wide_text.h"
#include "host/scheme_address.h"
#include "host/webview/webview2/co_task_text.h"
#include "host/webview/webview2/webview2_error.h"

namespace quillmere {

using Microsoft::WRL::ComPtr;

namespace {

constexpr ULONG kReadChunk = 64 * 1024;

// Walks the runtime's iterator, which starts on the first header. A failure on the way ends the
// walk and returns the headers gathered so far. Repeated names stay separate entries in their
// order.
HeaderList read_headers(ICoreWebView2WebResourceRequest* request) {
  HeaderList headers;
  ComPtr<ICoreWebView2HttpRequestHeaders> collection;
  if (FAILED(request->get_Headers(&collection)) || collection == nullptr) return headers;
  ComPtr<ICoreWebView2HttpHeadersCollectionIterator> iterator;
  if (FAILED(collection->GetIterator(&iterator)) || iterator == nullptr) return headers;
  BOOL has_current = FALSE;
  if (FAILED(iterator->get_HasCurrentHeader(&has_current))) return headers;
  while (has_current) {
    LPWSTR name = nullptr;
    LPWSTR value = nullptr;
    if (FAILED(iterator->GetCurrentHeader(&name, &value))) break;
    headers.emplace_back(take_co_task_text(name), take_co_task_text(value));
    if (FAILED(iterator->MoveNext(&has_current))) break;
  }
  return headers;
}

// Reads until the stream ends, a read fails or the cap is reached. A request without content gives
// an empty body.
Bytes read_body(ICoreWebView2WebResourceRequest* request) {
  Bytes body;
  ComPtr<IStream> content;
  if (FAILED(request->get_Content(&content)) || content == nullptr) return body;
  while (body.size() < kMaxRequestBodyRead) {
    const std::size_t used = body.size();
    const ULONG wanted =
        static_cast<ULONG>(std::min<std::size_t>(kReadChunk, kMaxRequestBodyRead - used));
    // Grows by a whole chunk so the stream can write straight into the buffer, then shrinks to
    // what arrived: with 65536 bytes held and 10 more read, the size goes to 131072 and back to
    // 65546. The last chunk is cut so that the cap is never passed.
    body.resize(used + wanted);
    ULONG read = 0;
    const HRESULT result = content->Read(body.data() + used, wanted, &read);
    body.resize(used + (FAILED(result) ? 0 : read));
    // A short read is not the end of the stream; only zero bytes or a failure stops the loop.
    if (FAILED(result) || read == 0) break;
  }
  return body;
}

}  // namespace

Result<HttpRequest> read_web_resource_request(ICoreWebView2WebResourceRequest* request,
                                              std::span<const std::string> schemes) {
  LPWSTR uri = nullptr;
  if (const HRESULT result = request->get_Uri(&uri); FAILED(result)) {
    return fail(webview2_error(result));
  }
  const std::string address = take_co_task_text(uri);
  auto canonical = canonical_scheme_address(address, schemes);
  if (!canonical) return fail(webview2_error("not a served address: " + address));

  HttpRequest http;
  LPWSTR method = nullptr;
  http.method = SUCCEEDED(request->get_Method(&method)) ? take_co_task_text(method) : "";
  // Covers both a failed call and an empty method.
  if (http.method.empty()) http.method = "GET";
  http.url = std::move(*canonical);
  http.headers = read_headers(request);
  http.body = read_body(request);
  return http;
}

std::wstring response_header_text(const HeaderList& headers) {
  std::wstring text;
  for (const auto& [name, value] : headers) {
    // The separator goes between headers, not after the last: A=1 and B=2 give "A: 1", CR LF, "B:
    // 2". After one header the text is never empty, since ": " is always added.
    if (!text.empty()) text.append(L"\r\n");
    text.append(to_wide(name));
    text.append(L": ");
    text.append(to_wide(value));
  }
  return text;
}

// The texts are literals, so the caller frees nothing.
const wchar_t* reason_phrase(int status) {
  switch (status) {
    case 200:
      return L"OK";
    case 201:
      return L"Created";
    case 204:
      return L"No Content";
    case 206:
      return L"Partial Content";
    case 301:
      return L"Moved Permanently";
    case 302:
      return L"Found";
    case 304:
      return L"Not Modified";
    case 400:
      return L"Bad Request";
    case 403:
      return L"Forbidden";
    case 404:
      return L"Not Found";
    case 405:
      return L"Method Not Allowed";
    case 413:
      return L"Payload Too Large";
    case 416:
      return L"Range Not Satisfiable";
    case 500:
      return L"Internal Server Error";
    default:
      return L"";
  }
}

Result<ComPtr<ICoreWebView2WebResourceResponse>> make_web_resource_response(
    ICoreWebView2Environment* environment, const HttpResponse& response) {
  // Filled through GetAddressOf() because assigning the raw pointer would add a second reference
  // and leak the stream.
  ComPtr<IStream> content;
  // SHCreateMemStream copies the bytes; its one reference is the stream's.
  *content.GetAddressOf() =
      SHCreateMemStream(response.body.empty() ? nullptr : response.body.data(),
                        static_cast<UINT>(response.body.size()));
  // SHCreateMemStream reports failure only as null, without an HRESULT, so one is supplied here.
  if (content == nullptr) return fail(webview2_error(E_OUTOFMEMORY));
  const std::wstring headers = response_header_text(response.headers);
  ComPtr<ICoreWebView2WebResourceResponse> answer;
  const HRESULT result = environment->CreateWebResourceResponse(
      content.Get(), response.status, reason_phrase(response.status), headers.c_str(), &answer);
  if (FAILED(result)) return fail(webview2_error(result));
  return answer;
}

}  // namespace quillmere
