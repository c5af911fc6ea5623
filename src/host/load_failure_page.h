#pragma once

// The page a web view shows instead of the runtime's own error line when the main page
// cannot be loaded: what it says, in which colours, built from the embedded template.

#include <optional>
#include <string>
#include <string_view>

#include "host/webview/webview.h"

namespace quillmere {

enum class LoadFailureKind {
  kUnreachable,          // no name, no route, refused, reset or timed out
  kUntrustedConnection,  // the server's certificate did not pass; there is no way past it
  kStopped,              // the page's engine kept failing; it is not loaded again by itself
};

// What was wrong with a certificate, as bits; a runtime translates its own flags.
enum CertificateProblem : unsigned {
  kCertificateUnknownAuthority = 1u << 0,
  kCertificateWrongAddress = 1u << 1,
  kCertificateNotYetValid = 1u << 2,
  kCertificateExpired = 1u << 3,
  kCertificateRevoked = 1u << 4,
  kCertificateInsecure = 1u << 5,
  kCertificateOtherProblem = 1u << 6,
};

struct LoadFailure {
  LoadFailureKind kind = LoadFailureKind::kUnreachable;
  std::string address;                // the address that failed; the page keeps it as its own
  std::string reason;                 // the runtime's technical text; for certificates, see below
  unsigned certificate_problems = 0;  // CertificateProblem bits, for kUntrustedConnection
};

inline constexpr std::string_view kUnreachableHeading = "Quillmere cannot be reached";
inline constexpr std::string_view kUnreachableAdvice =
    "Check that this computer is connected to the internet, then try again. Quillmere also "
    "tries again by itself, at once when the connection comes back.";
inline constexpr std::string_view kUntrustedHeading = "Quillmere cannot be reached securely";
inline constexpr std::string_view kUntrustedAdvice =
    "The secure connection could not be verified, so the page was not opened. This happens on "
    "networks that ask you to sign in first (in hotels or on public Wi-Fi) and when this "
    "computer's date is wrong. Check the connection, then try again.";

inline constexpr std::string_view kStoppedHeading = "Quillmere stopped working";
inline constexpr std::string_view kStoppedAdvice =
    "The page stopped unexpectedly several times in a row, so Quillmere did not load it again "
    "by itself. Reload it to try again.";

// `text` with &, <, >, " and ' written as character references, and invalid UTF-8 repaired,
// so that it is shown as text in an element or an attribute value.
std::string escape_html(std::string_view text);

// The technical text for a set of certificate problems: one sentence per problem.
std::string certificate_reason(unsigned problems);

// The whole page for `failure`. The window's background colour, when there is one, becomes
// the page's background in the theme it suits (dark colours for the dark theme, light ones
// for the light theme), so that the page matches the window it appears in.
std::string load_failure_page(const LoadFailure& failure, std::optional<Colour> window_background);

}  // namespace quillmere
