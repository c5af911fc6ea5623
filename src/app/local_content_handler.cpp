/*
 * Turns a request for the local origin into a response. The URL is reduced to a path, the lookup
 * finds the content, and its bytes, type and policy become body and headers. Both outcomes carry
 * the window origin as the allowed origin.
 */
#include "app/local_content_handler.h"

#include <utility>

namespace quillmere {
namespace {

constexpr std::string_view kAllowOrigin = "Access-Control-Allow-Origin";
constexpr std::string_view kContentType = "Content-Type";
constexpr std::string_view kContentSecurityPolicy = "Content-Security-Policy";

}  // namespace

// The lookup and settings are kept by reference and must outlive the handler.
LocalContentHandler::LocalContentHandler(const ContentLookup& lookup,
                                         const SecuritySettings& settings,
                                         std::string window_origin)
    : lookup_(lookup), settings_(settings), window_origin_(std::move(window_origin)) {}

HttpResponse LocalContentHandler::handle(const HttpRequest& request) const {
  std::string_view address = request.url;
  // With neither character present the search gives npos, and substr then keeps the whole address.
  address = address.substr(0, address.find_first_of("?#"));
  // An address outside the local prefix yields an empty path, which the lookup treats as
  // "index.html".
  std::string_view path =
      address.starts_with(kLocalOriginPrefix) ? address.substr(kLocalOriginPrefix.size()) : "";

  auto content = lookup_.lookup(path);
  HttpResponse response;
  if (!content) {
    // A failure is answered afresh: the extra headers are not part of it.
    response = plain_text_response(500, content.error().message);
    response.headers.emplace_back(kAllowOrigin, window_origin_);
    return response;
  }
  response.status = 200;
  // This assignment replaces the whole list, so it must come before the headers appended below.
  response.headers = settings_.headers.list();
  response.headers.emplace_back(kAllowOrigin, window_origin_);
  response.headers.emplace_back(kContentType, content->mime_type);
  if (content->policy) response.headers.emplace_back(kContentSecurityPolicy, *content->policy);
  response.body = std::move(content->bytes);
  return response;
}

}  // namespace quillmere
