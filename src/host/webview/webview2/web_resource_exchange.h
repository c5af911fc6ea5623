// Translation between WebView2's web resource objects and the host's HTTP messages.
//
// Threading: main thread only, inside the WebResourceRequested handler (reading) or when the
// host answers (building), as the runtime's objects require.
#pragma once

#include <wrl/client.h>

#include <span>
#include <string>

#include "base/error.h"
#include "base/http_message.h"
#include "host/webview/webview2/webview2_com.h"

namespace quillmere {

// At most this many body bytes are read from a request's stream: one more than the largest
// body the call transport accepts, so that the transport still sees that the body is too
// large and gives its usual answer, while a huge body is never held in memory whole.
inline constexpr std::size_t kMaxRequestBodyRead = kMaxRequestBody + 1;

// The request in the canonical form "<scheme>://localhost/..." with its method, headers and
// body (capped as above); an error when the address is not under one of `schemes`.
Result<HttpRequest> read_web_resource_request(ICoreWebView2WebResourceRequest* request,
                                              std::span<const std::string> schemes);

// The headers as the runtime's response factory takes them: "Name: value" lines joined by
// CR LF.
std::wstring response_header_text(const HeaderList& headers);

// The standard reason phrase of an HTTP status, or "" for one without.
const wchar_t* reason_phrase(int status);

// A response made with the environment's factory.
Result<Microsoft::WRL::ComPtr<ICoreWebView2WebResourceResponse>> make_web_resource_response(
    ICoreWebView2Environment* environment, const HttpResponse& response);

}  // namespace quillmere
