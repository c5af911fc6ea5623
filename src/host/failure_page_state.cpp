#include "host/failure_page_state.h"

#include <utility>

#include "base/url/url.h"

namespace quillmere {

namespace {

// The origin of an address, or nothing for one that is not an absolute URL or whose origin is
// opaque (which then matches no other).
std::string origin_of(std::string_view address) {
  const auto url = parse_url(address);
  if (!url) return {};
  std::string origin = url->origin();
  return origin == "null" ? std::string() : origin;
}

}  // namespace

FailurePageState::FailurePageState(std::string_view application_address)
    : application_origin_(origin_of(application_address)) {}

bool FailurePageState::is_application(std::string_view address) const {
  return !application_origin_.empty() && origin_of(address) == application_origin_;
}

bool FailurePageState::showing(std::string_view address) {
  page_pending_ = true;
  return is_application(address);
}

bool FailurePageState::committed() { return !std::exchange(page_pending_, false); }

}  // namespace quillmere
