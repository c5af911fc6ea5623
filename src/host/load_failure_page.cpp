/*
 * Builds the complete HTML page for a failed load by filling the embedded template. The failure's
 * kind selects a row of fixed texts and decides whether the reason comes from the certificate bits
 * or from the runtime's own text. The window's background, if given, replaces one of two default
 * colours. Reason and address are escaped before they enter the template, while the fixed texts
 * and colours go in as they are.
 */
#include "host/load_failure_page.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/placeholder_fill.h"
#include "base/utf8.h"
#include "host/load_failure_template.h"

namespace quillmere {

namespace {

constexpr std::string_view kDefaultLightBackground = "#f5f6fa";
constexpr std::string_view kDefaultDarkBackground = "#101424";

struct ProblemText {
  CertificateProblem problem;
  std::string_view text;
};

// The order of the rows is the order of the sentences in certificate_reason.
constexpr std::array kProblemTexts = {
    ProblemText{kCertificateUnknownAuthority,
                "The certificate is not signed by a trusted authority."},
    ProblemText{kCertificateWrongAddress, "The certificate does not belong to this address."},
    ProblemText{kCertificateNotYetValid, "The certificate is not valid yet."},
    ProblemText{kCertificateExpired, "The certificate has expired."},
    ProblemText{kCertificateRevoked, "The certificate has been revoked."},
    ProblemText{kCertificateInsecure, "The certificate uses an insecure algorithm."},
    ProblemText{kCertificateOtherProblem, "The certificate could not be checked."},
};

// What each kind of page says, and its one button.
struct PageTexts {
  LoadFailureKind kind;
  std::string_view heading;
  std::string_view advice;
  std::string_view button;
};

constexpr std::array kPageTexts = {
    PageTexts{LoadFailureKind::kUnreachable, kUnreachableHeading, kUnreachableAdvice, "Try again"},
    PageTexts{LoadFailureKind::kUntrustedConnection, kUntrustedHeading, kUntrustedAdvice,
              "Try again"},
    PageTexts{LoadFailureKind::kStopped, kStoppedHeading, kStoppedAdvice, "Reload"},
};

const PageTexts& texts_of(LoadFailureKind kind) {
  for (const PageTexts& texts : kPageTexts) {
    if (texts.kind == kind) return texts;
  }
  // A kind without a row gets the first one, so the unreachable texts have to stay in front.
  return kPageTexts.front();
}

std::string css_colour(const Colour& colour) {
  // Room for '#', six hex digits and the terminating null. Each channel is padded to two digits:
  // 16, 20, 36 gives "#101424".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

// Relative luminance after sRGB's curve; below the middle grey a colour counts as dark.
bool is_dark(const Colour& colour) {
  auto linear = [](std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so a grey's luminance is its linear channel value: grey 117 gives
  // about 0.178 and is dark, grey 118 about 0.181 and is light.
  const double luminance =
      0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
  return luminance < 0.18;
}

}  // namespace

std::string escape_html(std::string_view text) {
  // Repair comes first, so the loop sees valid UTF-8. It can then work byte by byte, because the
  // five characters it replaces are ASCII and never occur inside a multi-byte sequence.
  const std::string repaired = repair_utf8(text);
  std::string escaped;
  escaped.reserve(repaired.size());
  for (const char c : repaired) {
    switch (c) {
      case '&':
        // The input is read once and the output never rescanned, so this ampersand is not escaped
        // again.
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string certificate_reason(unsigned problems) {
  // An untrusted connection with no bits set still gets a sentence to show.
  if (problems == 0) problems = kCertificateOtherProblem;
  std::string reason;
  for (const ProblemText& entry : kProblemTexts) {
    // Bits combine: 10 (2 for the wrong address, 8 for expired) gives those two sentences,
    // separated by a space. A bit without a row adds nothing.
    if ((problems & entry.problem) == 0) continue;
    if (!reason.empty()) reason += ' ';
    reason += entry.text;
  }
  return reason;
}

std::string load_failure_page(const LoadFailure& failure, std::optional<Colour> window_background) {
  const bool untrusted = failure.kind == LoadFailureKind::kUntrustedConnection;
  const PageTexts& texts = texts_of(failure.kind);
  std::string light_background(kDefaultLightBackground);
  std::string dark_background(kDefaultDarkBackground);
  // Only the theme that suits the window's colour is changed; the other keeps its default.
  if (window_background) {
    (is_dark(*window_background) ? dark_background : light_background) =
        css_colour(*window_background);
  }
  // For an untrusted connection failure.reason is ignored; for the other kinds the certificate
  // bits are.
  const std::string reason =
      untrusted ? certificate_reason(failure.certificate_problems) : failure.reason;

  const std::string shown_reason = escape_html(reason);
  const std::string shown_address = escape_html(failure.address);
  const PlaceholderValue values[] = {
      {"__PAGE_LIGHT_BACKGROUND__", light_background},
      {"__PAGE_DARK_BACKGROUND__", dark_background},
      {"__PAGE_HEADING__", texts.heading},
      {"__PAGE_ADVICE__", texts.advice},
      {"__PAGE_BUTTON__", texts.button},
      {"__PAGE_REASON__", shown_reason},
      {"__PAGE_ADDRESS__", shown_address},
  };
  return fill_placeholders(load_failure_template(), values);
}

}  // namespace quillmere
