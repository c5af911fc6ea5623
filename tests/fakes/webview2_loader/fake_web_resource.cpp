// WebResourceRequested in the stand-in: the event's arguments, the request with its headers
// and body stream, the response the host builds, and the deferral.
#include <shlwapi.h>

#include <string>

#include "fakes/webview2_loader/fake_objects.h"

namespace quillmere::fake_webview2 {
namespace {

// Starts with a space so that it can be appended directly to a log text: id 7 gives " id=7".
std::string request_field(int id) { return " id=" + std::to_string(id); }

// Header names compare without regard to case, so "Content-Type" equals "content-type". The
// ordinal comparison keeps the result independent of the user's locale, and the length test first
// avoids the call for names that can't match.
bool same_name(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Returns a pointer into the list, which is valid only until the list changes or goes away. With
// duplicate names the first one wins. Null is refused up front, because a string view can't be
// made from it.
const std::wstring* find_header(const HeaderList& headers, LPCWSTR name) {
  if (name == nullptr) return nullptr;
  for (const auto& [header, value] : headers) {
    if (same_name(header, name)) return &value;
  }
  return nullptr;
}

// Iterator

HRESULT STDMETHODCALLTYPE iterator_current(FakeHeaderIterator* self, LPWSTR* name, LPWSTR* value) {
  // Both pointers are checked before either is written, so a rejected call never leaves the caller
  // with a name to free and no value.
  if (name == nullptr || value == nullptr) return E_POINTER;
  // This is the state of an empty list, and of any list once MoveNext has gone past the last
  // header.
  if (self->position >= self->headers.size()) return HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);
  *name = task_memory_copy(self->headers[self->position].first);
  *value = task_memory_copy(self->headers[self->position].second);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE iterator_has_current(FakeHeaderIterator* self, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->position < self->headers.size() ? TRUE : FALSE;
  return S_OK;
}

// The position stops at the size and can't run beyond it. With two headers, starting at 0, the
// first call moves to 1 and gives TRUE, the second moves to 2 and gives FALSE, and further calls
// stay at 2 with FALSE.
HRESULT STDMETHODCALLTYPE iterator_move_next(FakeHeaderIterator* self, BOOL* value) {
  if (value == nullptr) return E_POINTER;
  if (self->position < self->headers.size()) ++self->position;
  *value = self->position < self->headers.size() ? TRUE : FALSE;
  return S_OK;
}

// Each GetIterator call gets a new iterator with its own position, so two walks over the same
// headers don't disturb each other.
FakeHeaderIterator* make_iterator(const HeaderList& headers) {
  static const VTable<FakeHeaderIterator> vtable = [] {
    VTable<FakeHeaderIterator> table(&ICoreWebView2HttpHeadersCollectionIterator::MoveNext);
    table.set<&ICoreWebView2HttpHeadersCollectionIterator::GetCurrentHeader>(&iterator_current)
        .set<&ICoreWebView2HttpHeadersCollectionIterator::get_HasCurrentHeader>(
            &iterator_has_current)
        .set<&ICoreWebView2HttpHeadersCollectionIterator::MoveNext>(&iterator_move_next);
    return table;
  }();
  auto* iterator =
      make_fake(vtable, "HeaderIterator", {__uuidof(ICoreWebView2HttpHeadersCollectionIterator)});
  iterator->headers = headers;
  return iterator;
}

// Headers (request and response share the lookups)

HRESULT STDMETHODCALLTYPE headers_get(FakeHeaders* self, LPCWSTR name, LPWSTR* value) {
  log_line(std::string(self->kind) + ".GetHeader" + request_field(self->request_id) +
           " name=" + text(name));
  if (value == nullptr) return E_POINTER;
  const std::wstring* found = find_header(self->headers, name);
  *value = nullptr;
  // A missing header is an error here, with the output already null. A null name ends here too,
  // because find_header returns null for it.
  if (found == nullptr) return E_INVALIDARG;
  *value = task_memory_copy(*found);
  return S_OK;
}

// In contrast to GetHeader, a missing header is a normal answer: S_OK with FALSE. A host can ask
// here first to avoid the error.
HRESULT STDMETHODCALLTYPE headers_contains(FakeHeaders* self, LPCWSTR name, BOOL* value) {
  log_line(std::string(self->kind) + ".Contains" + request_field(self->request_id) +
           " name=" + text(name));
  if (value == nullptr) return E_POINTER;
  *value = find_header(self->headers, name) != nullptr ? TRUE : FALSE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE headers_iterator(FakeHeaders* self,
                                           ICoreWebView2HttpHeadersCollectionIterator** value) {
  log_line(std::string(self->kind) + ".GetIterator" + request_field(self->request_id));
  if (value == nullptr) return E_POINTER;
  *value = as<ICoreWebView2HttpHeadersCollectionIterator>(make_iterator(self->headers));
  return S_OK;
}

// Adds at the end without looking for an existing entry. A name appended twice is therefore listed
// twice by the iterator, while GetHeader returns the first value.
HRESULT STDMETHODCALLTYPE headers_append(FakeHeaders* self, LPCWSTR name, LPCWSTR value) {
  log_line(std::string(self->kind) + ".AppendHeader name=" + text(name) + " value=" + text(value));
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  self->headers.emplace_back(name, value);
  return S_OK;
}

// Request headers get no writing methods, only lookups. The kind set here is what the shared
// functions print before the method name.
FakeHeaders* make_request_headers(int request_id, const HeaderList& headers) {
  static const VTable<FakeHeaders> vtable = [] {
    VTable<FakeHeaders> table(&ICoreWebView2HttpRequestHeaders::GetIterator);
    table.set<&ICoreWebView2HttpRequestHeaders::GetHeader>(&headers_get)
        .set<&ICoreWebView2HttpRequestHeaders::Contains>(&headers_contains)
        .set<&ICoreWebView2HttpRequestHeaders::GetIterator>(&headers_iterator);
    return table;
  }();
  auto* result = make_fake(vtable, "RequestHeaders", {__uuidof(ICoreWebView2HttpRequestHeaders)});
  result->request_id = request_id;
  result->kind = "RequestHeaders";
  result->headers = headers;
  return result;
}

// The same object type as for requests, but with a table for the response interface, which adds
// AppendHeader. The table's interface must match the id passed to make_fake.
FakeHeaders* make_response_headers(HeaderList headers) {
  static const VTable<FakeHeaders> vtable = [] {
    VTable<FakeHeaders> table(&ICoreWebView2HttpResponseHeaders::GetIterator);
    table.set<&ICoreWebView2HttpResponseHeaders::AppendHeader>(&headers_append)
        .set<&ICoreWebView2HttpResponseHeaders::Contains>(&headers_contains)
        .set<&ICoreWebView2HttpResponseHeaders::GetHeader>(&headers_get)
        .set<&ICoreWebView2HttpResponseHeaders::GetIterator>(&headers_iterator);
    return table;
  }();
  auto* result = make_fake(vtable, "ResponseHeaders", {__uuidof(ICoreWebView2HttpResponseHeaders)});
  result->kind = "ResponseHeaders";
  result->headers = std::move(headers);
  return result;
}

// "Name: value" lines separated by CR LF, as CreateWebResourceResponse receives them.
HeaderList parse_header_lines(LPCWSTR lines) {
  // Null gives an empty list, as does an empty string, since the loop below doesn't start.
  HeaderList headers;
  if (lines == nullptr) return headers;
  std::wstring_view rest(lines);
  while (!rest.empty()) {
    // Takes one line per round. For "A: 1\r\nB: 2" end is 4, the line is "A: 1" and rest continues
    // at 6 with "B: 2". There end is npos: substr(0, npos) takes the remainder, and rest becomes
    // empty, which ends the loop.
    const std::size_t end = rest.find(L"\r\n");
    const std::wstring_view line = rest.substr(0, end);
    rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 2);
    const std::size_t colon = line.find(L':');
    // Lines without a colon, blank ones included, are skipped without an error. rest has already
    // moved on, so continue can't loop on the same line.
    if (colon == std::wstring_view::npos) continue;
    // Only the first colon separates, so "Host: a:80" gives the value "a:80". Leading spaces are
    // removed from the value; trailing ones stay, and the name is taken as written.
    std::wstring_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == L' ') value.remove_prefix(1);
    headers.emplace_back(std::wstring(line.substr(0, colon)), std::wstring(value));
  }
  return headers;
}

// Request

HRESULT STDMETHODCALLTYPE request_uri(FakeRequest* self, LPWSTR* value) {
  log_line("Request.get_Uri" + request_field(self->exchange->request.id));
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->exchange->request.uri);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE request_method(FakeRequest* self, LPWSTR* value) {
  log_line("Request.get_Method" + request_field(self->exchange->request.id));
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->exchange->request.method);
  return S_OK;
}

// The missing stream depends on both conditions: a POST with an empty body still gets an empty
// stream, and another method with a body gets its bytes. Each call creates a new stream over its
// own copy of the bytes, so reading one doesn't move the position of another.
HRESULT STDMETHODCALLTYPE request_content(FakeRequest* self, IStream** value) {
  log_line("Request.get_Content" + request_field(self->exchange->request.id));
  if (value == nullptr) return E_POINTER;
  const std::string& body = self->exchange->request.body;
  // A request without a body has no stream, as for a GET in the runtime.
  *value = body.empty() && self->exchange->request.method != L"POST"
               ? nullptr
               : SHCreateMemStream(reinterpret_cast<const BYTE*>(body.data()),
                                   static_cast<UINT>(body.size()));
  return S_OK;
}

// Creates a headers object per call and passes on the request id, so that lookups in the log can
// be matched to their request.
HRESULT STDMETHODCALLTYPE request_headers(FakeRequest* self,
                                          ICoreWebView2HttpRequestHeaders** value) {
  log_line("Request.get_Headers" + request_field(self->exchange->request.id));
  if (value == nullptr) return E_POINTER;
  *value = as<ICoreWebView2HttpRequestHeaders>(
      make_request_headers(self->exchange->request.id, self->exchange->request.headers));
  return S_OK;
}

// The request shares ownership of the exchange. It can be read after the event arguments are gone,
// as a host with a deferral needs.
FakeRequest* make_request(std::shared_ptr<FakeResourceExchange> exchange) {
  static const VTable<FakeRequest> vtable = [] {
    VTable<FakeRequest> table(&ICoreWebView2WebResourceRequest::get_Headers);
    table.set<&ICoreWebView2WebResourceRequest::get_Uri>(&request_uri)
        .set<&ICoreWebView2WebResourceRequest::get_Method>(&request_method)
        .set<&ICoreWebView2WebResourceRequest::get_Content>(&request_content)
        .set<&ICoreWebView2WebResourceRequest::get_Headers>(&request_headers);
    return table;
  }();
  auto* request = make_fake(vtable, "Request", {__uuidof(ICoreWebView2WebResourceRequest)});
  request->exchange = std::move(exchange);
  return request;
}

// Response

HRESULT STDMETHODCALLTYPE response_content(FakeResponse* self, IStream** value) {
  if (value == nullptr) return E_POINTER;
  *value = self->content.Get();
  // Get() returns the pointer without a reference, and the caller will release what it receives,
  // so one is added here. A response without content gives null and S_OK.
  if (*value != nullptr) (*value)->AddRef();
  return S_OK;
}

// The smart pointer takes a reference to the new stream and releases the previous one. Null is
// allowed and leaves the response without a body.
HRESULT STDMETHODCALLTYPE response_put_content(FakeResponse* self, IStream* value) {
  log_line("Response.put_Content");
  self->content = value;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE response_headers(FakeResponse* self,
                                           ICoreWebView2HttpResponseHeaders** value) {
  return hand_out(self->headers, value);
}

HRESULT STDMETHODCALLTYPE response_status(FakeResponse* self, int* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->status;
  return S_OK;
}

// Changes the stored status directly. finish reads it when the request ends, so a change made
// before then is what the page sees.
HRESULT STDMETHODCALLTYPE response_put_status(FakeResponse* self, int value) {
  log_line("Response.put_StatusCode value=" + std::to_string(value));
  self->status = value;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE response_reason(FakeResponse* self, LPWSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = task_memory_copy(self->reason);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE response_put_reason(FakeResponse* self, LPCWSTR value) {
  log_line("Response.put_ReasonPhrase value=" + text(value));
  self->reason = value != nullptr ? value : L"";
  return S_OK;
}

// The page sees the response: log what the host answered.
void finish(FakeResourceExchange& exchange) {
  // A request can reach this function more than once, for example when two deferrals were taken.
  // The first arrival counts; later ones neither log nor call back.
  if (exchange.finished) return;
  // Set before on_finished runs, so a callback that leads back here for the same exchange returns
  // at once.
  exchange.finished = true;
  const std::string id = request_field(exchange.request.id);
  if (exchange.response == nullptr) {
    log_line("Page.NoResponse" + id);
  } else {
    // Works only for responses built by make_response, since the code goes on to read the fields
    // of that type directly.
    auto* response = self_of<FakeResponse>(exchange.response.Get());
    // The body is read now and not when the response was set, so it holds what the host had
    // written to the stream by the time the request finished.
    const std::string body = read_stream(response->content.Get());
    log_line("Page.Response" + id + " status=" + std::to_string(response->status) +
             " reason=" + text(utf8(response->reason)) +
             " headers=" + header_list(response->headers->headers) + " body=" + text(body));
  }
  // Runs after the response is logged, so whatever the page does next appears later in the log.
  if (exchange.on_finished) exchange.on_finished();
}

// Deferral

HRESULT STDMETHODCALLTYPE deferral_complete(FakeDeferral* self) {
  log_line(std::string(self->name) + ".Complete" +
           (self->exchange != nullptr ? request_field(self->exchange->request.id) : ""));
  // A second Complete on the same deferral is logged and then refused with ERROR_INVALID_STATE, so
  // a host that completes twice shows up in the log without a second answer to the page.
  if (self->completed) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
  // Set before the callbacks, so a call to Complete from inside them is refused instead of running
  // them again.
  self->completed = true;
  if (self->exchange != nullptr) finish(*self->exchange);
  if (self->on_complete) self->on_complete();
  return S_OK;
}

// Returns one table for both deferral factories, so web-request deferrals and plain ones behave
// the same behind the interface.
const VTable<FakeDeferral>& deferral_vtable() {
  static const VTable<FakeDeferral> vtable = [] {
    VTable<FakeDeferral> table(&ICoreWebView2Deferral::Complete);
    table.set<&ICoreWebView2Deferral::Complete>(&deferral_complete);
    return table;
  }();
  return vtable;
}

FakeDeferral* make_deferral(std::shared_ptr<FakeResourceExchange> exchange) {
  auto* deferral = make_fake(deferral_vtable(), "Deferral", {__uuidof(ICoreWebView2Deferral)});
  deferral->exchange = std::move(exchange);
  return deferral;
}

// Event arguments

HRESULT STDMETHODCALLTYPE args_request(FakeResourceArgs* self,
                                       ICoreWebView2WebResourceRequest** value) {
  log_line("ResourceArgs.get_Request" + request_field(self->exchange->request.id));
  if (value == nullptr) return E_POINTER;
  *value = as<ICoreWebView2WebResourceRequest>(make_request(self->exchange));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE args_response(FakeResourceArgs* self,
                                        ICoreWebView2WebResourceResponse** value) {
  if (value == nullptr) return E_POINTER;
  *value = self->exchange->response.Get();
  if (*value != nullptr) (*value)->AddRef();
  return S_OK;
}

// Only stores the response; the page receives it in finish. A later call replaces an earlier one,
// and null takes the answer back, so the page then logs NoResponse.
HRESULT STDMETHODCALLTYPE args_put_response(FakeResourceArgs* self,
                                            ICoreWebView2WebResourceResponse* value) {
  log_line("ResourceArgs.put_Response" + request_field(self->exchange->request.id));
  self->exchange->response = value;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE args_deferral(FakeResourceArgs* self, ICoreWebView2Deferral** value) {
  log_line("ResourceArgs.GetDeferral" + request_field(self->exchange->request.id));
  if (value == nullptr) return E_POINTER;
  // Tells raise_web_resource_requested not to finish the exchange when the handlers return. From
  // here the answer waits for Complete; if that call doesn't come, the request stays open.
  self->exchange->deferred = true;
  *value = as<ICoreWebView2Deferral>(make_deferral(self->exchange));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE args_context(FakeResourceArgs* self,
                                       COREWEBVIEW2_WEB_RESOURCE_CONTEXT* value) {
  if (value == nullptr) return E_POINTER;
  *value = self->exchange->request.context;
  return S_OK;
}

// Reports a document as the source whatever the request's resource context is.
HRESULT STDMETHODCALLTYPE args_source_kind(FakeResourceArgs* /*self*/,
                                           COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS* value) {
  if (value == nullptr) return E_POINTER;
  *value = COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT;
  return S_OK;
}

// The table is built for the second version of the interface, which derives from the first, and
// both ids are listed so that a host can use either.
FakeResourceArgs* make_resource_args(std::shared_ptr<FakeResourceExchange> exchange) {
  static const VTable<FakeResourceArgs> vtable = [] {
    VTable<FakeResourceArgs> table(
        &ICoreWebView2WebResourceRequestedEventArgs2::get_RequestedSourceKind);
    table.set<&ICoreWebView2WebResourceRequestedEventArgs::get_Request>(&args_request)
        .set<&ICoreWebView2WebResourceRequestedEventArgs::get_Response>(&args_response)
        .set<&ICoreWebView2WebResourceRequestedEventArgs::put_Response>(&args_put_response)
        .set<&ICoreWebView2WebResourceRequestedEventArgs::GetDeferral>(&args_deferral)
        .set<&ICoreWebView2WebResourceRequestedEventArgs::get_ResourceContext>(&args_context)
        .set<&ICoreWebView2WebResourceRequestedEventArgs2::get_RequestedSourceKind>(
            &args_source_kind);
    return table;
  }();
  auto* args = make_fake(vtable, "ResourceArgs",
                         {__uuidof(ICoreWebView2WebResourceRequestedEventArgs),
                          __uuidof(ICoreWebView2WebResourceRequestedEventArgs2)});
  args->exchange = std::move(exchange);
  return args;
}

// One matching filter is enough, but its context and its address pattern must both fit. Without
// filters nothing matches and the host isn't asked.
bool filtered(const FakeWebView& webview, const PageRequest& request) {
  for (const WebResourceFilter& filter : webview.filters) {
    const bool context_matches = filter.context == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL ||
                                 filter.context == request.context;
    if (context_matches && wildcard_match(filter.uri, request.uri)) return true;
  }
  return false;
}

// The headers are a raw counted pointer, so their reference must be given back before the delete.
// The content needs no such step, because its smart pointer releases it. The cast makes delete run
// the destructor of the full type.
void destroy_response(FakeObject* object) {
  auto* response = static_cast<FakeResponse*>(object);
  fake_release(response->headers);
  delete response;
}

}  // namespace

FakeResponse* make_response(IStream* content, int status, LPCWSTR reason, LPCWSTR headers) {
  static const VTable<FakeResponse> vtable = [] {
    VTable<FakeResponse> table(&ICoreWebView2WebResourceResponse::put_ReasonPhrase);
    table.set<&ICoreWebView2WebResourceResponse::get_Content>(&response_content)
        .set<&ICoreWebView2WebResourceResponse::put_Content>(&response_put_content)
        .set<&ICoreWebView2WebResourceResponse::get_Headers>(&response_headers)
        .set<&ICoreWebView2WebResourceResponse::get_StatusCode>(&response_status)
        .set<&ICoreWebView2WebResourceResponse::put_StatusCode>(&response_put_status)
        .set<&ICoreWebView2WebResourceResponse::get_ReasonPhrase>(&response_reason)
        .set<&ICoreWebView2WebResourceResponse::put_ReasonPhrase>(&response_put_reason);
    return table;
  }();
  auto* response = make_fake(vtable, "Response", {__uuidof(ICoreWebView2WebResourceResponse)});
  response->destroy = &destroy_response;
  response->content = content;
  response->status = status;
  response->reason = reason != nullptr ? reason : L"";
  // The header text is split once, here. Headers appended later go to the same list, so finish
  // logs both kinds together. The object starts with the one reference that destroy_response gives
  // back.
  response->headers = make_response_headers(parse_header_lines(headers));
  return response;
}

// A deferral without an exchange: Complete then runs on_complete and nothing else.
// new_window_deferral uses it to settle the new window.
FakeDeferral* make_plain_deferral(const char* name, std::function<void()> on_complete) {
  auto* deferral = make_fake(deferral_vtable(), name, {__uuidof(ICoreWebView2Deferral)});
  deferral->on_complete = std::move(on_complete);
  return deferral;
}

// Runs one page request through the host. The handlers are called directly, and the answer is
// taken when they return or, if a deferral was taken, when that completes. done is called after
// the answer is logged.
void raise_web_resource_requested(FakeWebView* webview, PageRequest request,
                                  std::function<void()> done) {
  log_line("Page.Request id=" + std::to_string(request.id) +
           " method=" + text(utf8(request.method)) + " uri=" + text(utf8(request.uri)) +
           " headers=" + header_list(request.headers) + " body=" + text(request.body));
  // An unmatched request ends here: no exchange is created, no handler runs and done isn't called.
  if (!filtered(*webview, request)) {
    log_line("Page.Unfiltered id=" + std::to_string(request.id));
    return;
  }
  auto exchange = std::make_shared<FakeResourceExchange>();
  // Empties the request parameter, so the code from here on reads the id from the exchange.
  exchange->request = std::move(request);
  exchange->on_finished = std::move(done);
  FakeResourceArgs* args = make_resource_args(exchange);
  for (const auto& handler : webview->web_resource_requested.snapshot()) {
    // A failing handler is logged but doesn't stop the loop, so the remaining handlers still run
    // and a response that was already set still reaches the page.
    const HRESULT result = handler->Invoke(as<ICoreWebView2>(webview),
                                           as<ICoreWebView2WebResourceRequestedEventArgs>(args));
    if (FAILED(result))
      log_line("Page.HandlerFailed id=" + std::to_string(exchange->request.id) +
               " hr=" + hex(result));
  }
  // Gives up the creation reference. The exchange survives this, because the local shared pointer
  // and the objects taken by the host own it too.
  fake_release(args);
  // Without a deferral the answer is due now, even if no handler set a response. With one, finish
  // is left to Complete, which may already have run inside a handler.
  if (!exchange->deferred) finish(*exchange);
}

std::string read_stream(IStream* stream) {
  std::string bytes;
  if (stream == nullptr) return bytes;
  LARGE_INTEGER start{};
  // Rewinds first, because the host may have left the position at the end after writing. Without
  // it such a body would come out empty. The function leaves the stream at its end.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  char buffer[4096];
  ULONG read = 0;
  // Reads in blocks until one brings no bytes: 5000 bytes arrive as 4096, 904 and then 0. A
  // failing read also ends the loop, and what was read before is returned.
  while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) {
    bytes.append(buffer, read);
  }
  return bytes;
}

// Compares from left to right and goes back only to the latest '*', so it needs no recursion. The
// whole text must match, and letters are case-sensitive.
bool wildcard_match(std::wstring_view pattern, std::wstring_view text_to_match) {
  // '*' matches any run of characters; everything else matches itself.
  std::size_t p = 0;
  std::size_t t = 0;
  // star is the position of the latest '*' in the pattern, with npos meaning none so far. resume
  // is the place in the text where that star's run currently ends.
  std::size_t star = std::wstring_view::npos;
  std::size_t resume = 0;
  while (t < text_to_match.size()) {
    // The star is tested before the literal comparison, so a '*' in the pattern acts as a wildcard
    // even where the text has a '*' itself. It first matches nothing, and p moves on.
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text_to_match[t]) {
      ++p;
      ++t;
    } else if (star != std::wstring_view::npos) {
      // On a mismatch the star takes one more character and the rest of the pattern is tried
      // again. For "a*c" and "abcbc" the first 'c' fits at 2, but text remains, so resume goes to
      // 3 and then 4, where the last 'c' ends both.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // Stars left at the end match nothing and were skipped above, so "a*" matches "a". Anything else
  // left over means the text was too short, as with "ab" against "a". An empty pattern matches
  // only an empty text.
  return p == pattern.size();
}

}  // namespace quillmere::fake_webview2
