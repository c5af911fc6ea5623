#include "bridge/ipc_scheme.h"

#include <memory>

#include "base/json.h"
#include "base/media_type.h"
#include "base/percent.h"
#include "base/url/url.h"
#include "bridge/header_values.h"

namespace quillmere {
namespace {

constexpr std::string_view kOctetStream = "application/octet-stream";
constexpr std::string_view kJson = "application/json";

constexpr std::string_view kAllowOrigin = "Access-Control-Allow-Origin";
constexpr std::string_view kExposeHeaders = "Access-Control-Expose-Headers";
constexpr std::string_view kAllowHeaders = "Access-Control-Allow-Headers";
constexpr std::string_view kShellResponse = "Shell-Response";

constexpr std::string_view kOnlyPostAndOptions = "only POST and OPTIONS are allowed";
constexpr std::string_view kNoWebview = "failed to acquire webview reference";
constexpr std::string_view kUnknownContentType = "unknown content type";
constexpr std::string_view kBodyTooLarge = "request body is larger than 4194304 bytes";
// Breaks the build if the limit changes while the number written in the message above does not.
static_assert(kMaxRequestBody == 4194304);

// The name of a required header with the error text for each way reading it can fail, so that one
// pair of readers serves them all.
struct HeaderTexts {
  std::string_view name;
  std::string_view missing;
  std::string_view not_text;
  std::string_view not_number;  // empty for headers that are not numbers
};

constexpr HeaderTexts kInvokeKeyHeader{"Shell-Invoke-Key",
                                       "missing Shell-Invoke-Key header",
                                       "Shell invoke key header value must be a string",
                                       {}};
constexpr HeaderTexts kOriginHeader{
    "Origin", "missing Origin header", "Origin header value must be a string", {}};
constexpr std::string_view kOriginNotUrl = "Origin header is not a valid URL";
constexpr HeaderTexts kCallbackHeader{"Shell-Callback", "missing Shell-Callback header",
                                      "Shell callback header value must be a string",
                                      "Shell callback header value must be a numeric string"};
constexpr HeaderTexts kErrorHeader{"Shell-Error", "missing Shell-Error header",
                                   "Shell error header value must be a string",
                                   "Shell error header value must be a numeric string"};

// The path of a canonical "<scheme>://<host>/<path>[?query][#fragment]" address, without its
// leading "/".
std::string_view address_path(std::string_view url) {
  const auto scheme_end = url.find("://");
  std::string_view rest = scheme_end == std::string_view::npos ? url : url.substr(scheme_end + 3);
  const auto path_start = rest.find('/');
  if (path_start == std::string_view::npos) return {};
  rest.remove_prefix(path_start + 1);
  // With neither "?" nor "#" present, find_first_of gives npos and substr keeps the whole rest.
  return rest.substr(0, rest.find_first_of("?#"));
}

Result<std::string_view> text_header(const HeaderList& headers, const HeaderTexts& texts) {
  const auto value = find_header(headers, texts.name);
  if (!value) return fail(std::string(texts.missing));
  if (!is_header_text(*value)) return fail(std::string(texts.not_text));
  return *value;
}

Result<std::uint32_t> number_header(const HeaderList& headers, const HeaderTexts& texts) {
  const auto value = text_header(headers, texts);
  if (!value) return fail(value.error());
  const auto number = parse_decimal_u32(*value);
  if (!number) return fail(std::string(texts.not_number));
  return *number;
}

void add_cors_headers(HttpResponse& response) {
  response.headers.emplace_back(kAllowOrigin, "*");
  // Without this header a page script on another origin could not read Shell-Response and tell
  // success from failure.
  response.headers.emplace_back(kExposeHeaders, kShellResponse);
}

}  // namespace

HttpResponse ipc_text_response(int status, std::string_view text) {
  HttpResponse response = plain_text_response(status, text);
  add_cors_headers(response);
  return response;
}

HttpResponse webview_not_found_response() { return ipc_text_response(500, kNoWebview); }

Result<Call> read_scheme_call(HttpRequest& request) {
  Call call;
  call.command = percent_decode_utf8(address_path(request.url));

  std::string content_type(kOctetStream);
  if (const auto value = find_header(request.headers, "Content-Type");
      value && is_header_text(*value)) {
    content_type = *value;
  }
  const auto media_type = parse_media_type(content_type);
  if (!media_type) return fail(std::string(kUnknownContentType));
  const std::string essence = media_type->essence();

  auto invoke_key = text_header(request.headers, kInvokeKeyHeader);
  if (!invoke_key) return fail(std::move(invoke_key.error()));
  call.invoke_key = *invoke_key;

  const auto origin = text_header(request.headers, kOriginHeader);
  if (!origin) return fail(origin.error());
  auto page_url = parse_url(*origin);
  if (!page_url) return fail(std::string(kOriginNotUrl));
  call.page_url = std::move(*page_url);

  const auto callback = number_header(request.headers, kCallbackHeader);
  if (!callback) return fail(callback.error());
  call.callback = *callback;
  const auto error = number_header(request.headers, kErrorHeader);
  if (!error) return fail(error.error());
  call.error = *error;

  if (request.body.size() > kMaxRequestBody) {
    return fail(std::string(kBodyTooLarge));
  }
  if (essence == kOctetStream) {
    call.body = std::move(request.body);
  } else if (essence == kJson) {
    if (request.body.empty()) {
      call.body = nlohmann::json::object();
    } else {
      auto value = parse_json(std::string_view(reinterpret_cast<const char*>(request.body.data()),
                                               request.body.size()));
      if (!value) return fail(std::move(value.error()));
      call.body = std::move(*value);
    }
  } else {
    return fail("content type " + content_type + " is not implemented");
  }

  call.headers = std::move(request.headers);
  return call;
}

// Bytes are sent as octet-stream and everything else as JSON text, errors included. The status
// stays 200 for a command error, so the page has to look at Shell-Response.
HttpResponse scheme_answer_response(Answer answer) {
  HttpResponse response;
  response.status = 200;
  const bool ok = answer.kind != Answer::Kind::kError;
  response.headers.emplace_back(kShellResponse, ok ? "ok" : "error");
  response.headers.emplace_back("Content-Type",
                                answer.kind == Answer::Kind::kBytes ? kOctetStream : kJson);
  add_cors_headers(response);
  if (answer.kind == Answer::Kind::kBytes) {
    response.body = std::move(answer.bytes);
  } else {
    response.body.assign(answer.json.begin(), answer.json.end());
  }
  return response;
}

void IpcSchemeHandler::handle(HttpRequest request, const WebviewRef* sender,
                              SchemeResponder respond) const {
  if (request.method == "OPTIONS") {
    HttpResponse response;
    response.status = 200;
    response.headers.emplace_back(kAllowHeaders, "*");
    add_cors_headers(response);
    respond(std::move(response));
    return;
  }
  if (request.method != "POST") {
    respond(ipc_text_response(405, kOnlyPostAndOptions));
    return;
  }
  if (sender == nullptr) {
    respond(webview_not_found_response());
    return;
  }
  auto call = read_scheme_call(request);
  if (!call) {
    respond(ipc_text_response(500, call.error().message));
    return;
  }
  call->window_label = sender->window_label;
  call->webview_label = sender->webview_label;
  call->answerer = [respond = std::move(respond)](Answer answer) {
    respond(scheme_answer_response(std::move(answer)));
  };
  sink_(std::move(*call));
}

}  // namespace quillmere
