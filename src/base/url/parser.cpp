// The basic URL parser's state machine.
#include <algorithm>
#include <cstdint>

#include "base/ascii_case.h"
#include "base/error.h"
#include "base/url/host.h"
#include "base/url/record.h"
#include "base/url/text.h"

namespace quillmere::url_detail {
namespace {

// Turns URL text into a UrlRecord by running a state machine over the decoded code points, with
// one extra turn for the end of input. Each state consumes the current code point or steps p back
// so that the next state reads it again. Text gathers in buffer, or in path_buffer for path
// segments, until a delimiter shows what it was, and is then checked or encoded into the record.
// Relative input copies the parts it lacks from the base. With a state override the machine starts
// in the middle and mostly returns as soon as the requested component has been stored.
constexpr std::string_view kMissingScheme = "invalid URL: missing scheme";
constexpr std::string_view kMissingBase = "invalid URL: relative URL without a base";
constexpr std::string_view kMissingHost = "invalid URL: missing host";
constexpr std::string_view kInvalidPort = "invalid URL: invalid port";
constexpr std::string_view kPortOutOfRange = "invalid URL: port out of range";
constexpr std::string_view kInvalidCredentials = "invalid URL: credentials without a host";

// Lies above the Unicode maximum 0x10FFFF, so the end of input can go through the same comparisons
// as a real code point.
constexpr char32_t kEof = 0xFFFFFFFF;

Failure failure(std::string_view message) { return fail(std::string(message)); }

// Without the cast, bytes from 0x80 up would be negative where char is signed and would be trimmed
// as controls.
bool is_c0_control_or_space(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool is_windows_drive_letter(std::u32string_view s) {
  return s.size() == 2 && is_ascii_alpha(s[0]) && (s[1] == U':' || s[1] == U'|');
}

bool is_normalized_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// The letter pair must end the text or be followed by a delimiter: "C|/x" and "C|" match, "C|x"
// does not.
bool starts_with_windows_drive_letter(std::u32string_view s) {
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
  if (s.size() == 2) return true;
  const char32_t c = s[2];
  return c == U'/' || c == U'\\' || c == U'?' || c == U'#';
}

bool is_single_dot(std::string_view s) { return s == "." || equals_ignoring_ascii_case(s, "%2e"); }

bool is_double_dot(std::string_view s) {
  return s == ".." || equals_ignoring_ascii_case(s, ".%2e") ||
         equals_ignoring_ascii_case(s, "%2e.") || equals_ignoring_ascii_case(s, "%2e%2e");
}

// A file path consisting of just a drive such as "C:" is kept, so ".." cannot climb above the
// drive. An empty path stays empty.
void shorten_path(UrlRecord& url) {
  if (url.scheme == "file" && url.path.size() == 1 &&
      is_normalized_windows_drive_letter(url.path[0])) {
    return;
  }
  if (!url.path.empty()) url.path.pop_back();
}

// Tabs and line breaks are dropped everywhere, even when trim is false; the other controls and
// spaces go only from the ends.
std::string prepare_input(std::string_view input, bool trim) {
  if (trim) {
    while (!input.empty() && is_c0_control_or_space(input.front())) input.remove_prefix(1);
    while (!input.empty() && is_c0_control_or_space(input.back())) input.remove_suffix(1);
  }
  std::string out;
  out.reserve(input.size());
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  }
  return out;
}

}  // namespace

bool is_special_scheme(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp" || scheme == "file";
}

// An empty result, as for "file", means that no port counts as the default, so an explicit one is
// kept.
std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

bool UrlRecord::is_special() const { return is_special_scheme(scheme); }

// Fields are written as soon as they are known, so a failure can leave url partly changed. A
// caller editing a record it still needs should work on a copy.
Result<void> basic_parse(std::string_view raw_input, const UrlRecord* base, UrlRecord& url,
                         std::optional<ParseState> state_override) {
  const std::u32string input = decode_utf8(prepare_input(raw_input, !state_override));
  const auto size = static_cast<std::ptrdiff_t>(input.size());
  ParseState state = state_override.value_or(ParseState::kSchemeStart);
  std::u32string buffer;
  std::string path_buffer;  // the current path segment, already percent-encoded
  bool at_sign_seen = false;
  bool inside_brackets = false;
  bool password_token_seen = false;
  std::ptrdiff_t p = 0;

  // Excludes the current code point, so it serves as lookahead from p + 1.
  const auto remaining = [&]() -> std::u32string_view {
    if (p + 1 >= size) return {};
    return std::u32string_view(input).substr(static_cast<std::size_t>(p + 1));
  };
  const auto remaining_starts_with = [&](char32_t c) {
    const auto rest = remaining();
    return !rest.empty() && rest.front() == c;
  };

  // p is signed because a state may step back from index 0 to -1; the increment here then returns
  // it to 0.
  for (;; ++p) {
    const char32_t c = p >= 0 && p < size ? input[static_cast<std::size_t>(p)] : kEof;
    switch (state) {
      case ParseState::kSchemeStart:
        if (is_ascii_alpha(c)) {
          buffer.push_back(ascii_lower(c));
          state = ParseState::kScheme;
        } else if (!state_override) {
          state = ParseState::kNoScheme;
          --p;
        } else {
          return failure(kMissingScheme);
        }
        break;

      case ParseState::kScheme:
        if (is_ascii_alphanumeric(c) || c == U'+' || c == U'-' || c == U'.') {
          buffer.push_back(ascii_lower(c));
        } else if (c == U':') {
          const std::string new_scheme = encode_utf8(buffer);
          if (state_override) {
            // Under an override a forbidden change is a silent no-op that reports success.
            // Switching between special and non-special schemes, as from "http" to "foo", leaves
            // the record as it was.
            if (url.is_special() != is_special_scheme(new_scheme)) return {};
            if ((url.includes_credentials() || url.port) && new_scheme == "file") return {};
            if (url.scheme == "file" && url.host && url.host->empty()) return {};
          }
          url.scheme = new_scheme;
          if (state_override) {
            // A port kept from the old scheme may be the default of the new one: "http" with port
            // 443 changed to "https" loses its port.
            if (url.port && url.port == default_port(url.scheme)) url.port.reset();
            return {};
          }
          buffer.clear();
          if (url.scheme == "file") {
            state = ParseState::kFile;
          } else if (url.is_special() && base && base->scheme == url.scheme) {
            state = ParseState::kSpecialRelativeOrAuthority;
          } else if (url.is_special()) {
            state = ParseState::kSpecialAuthoritySlashes;
          } else if (remaining_starts_with(U'/')) {
            state = ParseState::kPathOrAuthority;
            // Skips the slash just seen, so the next state looks at what follows it: a second
            // slash starts an authority, anything else a path.
            ++p;
          } else {
            url.opaque_path = std::string();
            state = ParseState::kOpaquePath;
          }
        } else if (!state_override) {
          buffer.clear();
          state = ParseState::kNoScheme;
          // What looked like a scheme was not one, as in "a/b", so parsing restarts at index 0
          // after the loop's increment.
          p = -1;
        } else {
          return failure(kMissingScheme);
        }
        break;

      case ParseState::kNoScheme:
        if (!base || (base->opaque_path && c != U'#')) {
          return failure(base ? kMissingScheme : kMissingBase);
        } else if (base->opaque_path && c == U'#') {
          // An opaque path has no segments to resolve against, so a fragment is the one relative
          // form accepted here. The base's own fragment is replaced.
          url.scheme = base->scheme;
          url.opaque_path = base->opaque_path;
          url.query = base->query;
          url.fragment = std::string();
          state = ParseState::kFragment;
        } else if (base->scheme != "file") {
          state = ParseState::kRelative;
          --p;
        } else {
          state = ParseState::kFile;
          --p;
        }
        break;

      case ParseState::kSpecialRelativeOrAuthority:
        if (c == U'/' && remaining_starts_with(U'/')) {
          state = ParseState::kSpecialAuthorityIgnoreSlashes;
          ++p;
        } else {
          state = ParseState::kRelative;
          --p;
        }
        break;

      case ParseState::kPathOrAuthority:
        if (c == U'/') {
          state = ParseState::kAuthority;
        } else {
          state = ParseState::kPath;
          --p;
        }
        break;

      case ParseState::kRelative:
        // This state needs a base: both transitions into it are taken only where base is non-null.
        url.scheme = base->scheme;
        if (c == U'/' || (url.is_special() && c == U'\\')) {
          state = ParseState::kRelativeSlash;
        } else {
          url.username = base->username;
          url.password = base->password;
          url.host = base->host;
          url.host_type = base->host_type;
          url.port = base->port;
          url.path = base->path;
          url.query = base->query;
          if (c == U'?') {
            url.query = std::string();
            state = ParseState::kQuery;
          } else if (c == U'#') {
            url.fragment = std::string();
            state = ParseState::kFragment;
          } else if (c != kEof) {
            url.query.reset();
            // The last base segment gives way to the input: base path a/b with "c" becomes a/c.
            // Input that ends here skips this step and keeps the base's path and query.
            shorten_path(url);
            state = ParseState::kPath;
            --p;
          }
        }
        break;

      case ParseState::kRelativeSlash:
        if (url.is_special() && (c == U'/' || c == U'\\')) {
          state = ParseState::kSpecialAuthorityIgnoreSlashes;
        } else if (c == U'/') {
          state = ParseState::kAuthority;
        } else {
          // A single leading slash keeps the base's authority but not its path or query.
          url.username = base->username;
          url.password = base->password;
          url.host = base->host;
          url.host_type = base->host_type;
          url.port = base->port;
          state = ParseState::kPath;
          --p;
        }
        break;

      case ParseState::kSpecialAuthoritySlashes:
        state = ParseState::kSpecialAuthorityIgnoreSlashes;
        if (c == U'/' && remaining_starts_with(U'/')) {
          ++p;
        } else {
          --p;
        }
        break;

      case ParseState::kSpecialAuthorityIgnoreSlashes:
        if (c != U'/' && c != U'\\') {
          state = ParseState::kAuthority;
          --p;
        }
        break;

      case ParseState::kAuthority:
        if (c == U'@') {
          // An earlier "@" turned out to belong to the credentials, so it is put back in encoded
          // form: "a@b@h" gives the username "a%40b" and host "h".
          if (at_sign_seen) buffer.insert(0, U"%40");
          at_sign_seen = true;
          for (char32_t code_point : buffer) {
            // The first colon ends the username; later colons are part of the password. The flag
            // outlives this loop, so text before a further "@" goes on extending the password.
            if (code_point == U':' && !password_token_seen) {
              password_token_seen = true;
              continue;
            }
            percent_encode_append(password_token_seen ? url.password : url.username, code_point,
                                  kUserinfoPercentEncodeSet);
          }
          buffer.clear();
        } else if (c == kEof || c == U'/' || c == U'?' || c == U'#' ||
                   (url.is_special() && c == U'\\')) {
          if (at_sign_seen && buffer.empty()) return failure(kInvalidCredentials);
          p -= static_cast<std::ptrdiff_t>(buffer.size()) + 1;
          buffer.clear();
          state = ParseState::kHost;
        } else {
          buffer.push_back(c);
        }
        break;

      case ParseState::kHost:
      case ParseState::kHostname:
        if (state_override && url.scheme == "file") {
          // File URLs have their own host rules, so the same code point is read again in
          // kFileHost.
          --p;
          state = ParseState::kFileHost;
        } else if (c == U':' && !inside_brackets) {
          if (buffer.empty()) return failure(kMissingHost);
          if (state_override == ParseState::kHostname) return failure(kInvalidPort);
          auto host = parse_host(buffer, !url.is_special());
          if (!host) return fail(host.error());
          url.host = std::move(host->serialized);
          url.host_type = host->type;
          buffer.clear();
          // Under a kHost override parsing continues into the port with the new host already
          // stored, so a bad port reports failure but leaves the host changed.
          state = ParseState::kPort;
        } else if (c == kEof || c == U'/' || c == U'?' || c == U'#' ||
                   (url.is_special() && c == U'\\')) {
          --p;
          if (url.is_special() && buffer.empty()) return failure(kMissingHost);
          // Credentials or a port make no sense without a host, so an override that would empty
          // the host leaves the record alone.
          if (state_override && buffer.empty() && (url.includes_credentials() || url.port)) {
            return {};
          }
          auto host = parse_host(buffer, !url.is_special());
          if (!host) return fail(host.error());
          url.host = std::move(host->serialized);
          url.host_type = host->type;
          buffer.clear();
          state = ParseState::kPathStart;
          if (state_override) return {};
        } else {
          // Colons inside brackets belong to an IPv6 address. In "[::1]:80" the colon after the
          // closing bracket is the one that starts the port.
          if (c == U'[') inside_brackets = true;
          if (c == U']') inside_brackets = false;
          buffer.push_back(c);
        }
        break;

      case ParseState::kPort:
        if (is_ascii_digit(c)) {
          buffer.push_back(c);
        } else if (c == kEof || c == U'/' || c == U'?' || c == U'#' ||
                   (url.is_special() && c == U'\\') || state_override) {
          if (!buffer.empty()) {
            std::uint32_t port = 0;
            for (char32_t digit : buffer) {
              port = port * 10 + (digit - U'0');
              // Checking after each digit keeps the value from overflowing: it never exceeds 65535
              // * 10 + 9. Leading zeros do no harm.
              if (port > 0xFFFF) return failure(kPortOutOfRange);
            }
            if (default_port(url.scheme) == port) {
              url.port.reset();
            } else {
              url.port = static_cast<std::uint16_t>(port);
            }
            buffer.clear();
            if (state_override) return {};
          }
          if (state_override) return failure(kInvalidPort);
          state = ParseState::kPathStart;
          --p;
        } else {
          return failure(kInvalidPort);
        }
        break;

      case ParseState::kFile:
        url.scheme = "file";
        url.host = std::string();
        url.host_type = HostType::kEmpty;
        if (c == U'/' || c == U'\\') {
          state = ParseState::kFileSlash;
        } else if (base && base->scheme == "file") {
          url.host = base->host;
          url.host_type = base->host_type;
          url.path = base->path;
          url.query = base->query;
          if (c == U'?') {
            url.query = std::string();
            state = ParseState::kQuery;
          } else if (c == U'#') {
            url.fragment = std::string();
            state = ParseState::kFragment;
          } else if (c != kEof) {
            url.query.reset();
            // Input starting with a drive letter, such as "D|/x", replaces the whole base path
            // instead of its last segment; the base's host is kept.
            if (!starts_with_windows_drive_letter(
                    std::u32string_view(input).substr(static_cast<std::size_t>(p)))) {
              shorten_path(url);
            } else {
              url.path.clear();
            }
            state = ParseState::kPath;
            --p;
          }
        } else {
          state = ParseState::kPath;
          --p;
        }
        break;

      case ParseState::kFileSlash:
        if (c == U'/' || c == U'\\') {
          state = ParseState::kFileHost;
        } else {
          if (base && base->scheme == "file") {
            url.host = base->host;
            url.host_type = base->host_type;
            const auto rest = p < size
                                  ? std::u32string_view(input).substr(static_cast<std::size_t>(p))
                                  : std::u32string_view();
            if (!starts_with_windows_drive_letter(rest) && !base->path.empty() &&
                is_normalized_windows_drive_letter(base->path[0])) {
              // A path starting with a slash stays on the base's drive: base C:/a with "/x" gives
              // C:/x. If the input names a drive itself, nothing is carried over.
              url.path.push_back(base->path[0]);
            }
          }
          state = ParseState::kPath;
          --p;
        }
        break;

      case ParseState::kFileHost:
        if (c == kEof || c == U'/' || c == U'\\' || c == U'?' || c == U'#') {
          --p;
          if (!state_override && is_windows_drive_letter(buffer)) {
            // "file://C|/" keeps the drive letter as the first path segment.
            path_buffer = encode_utf8(buffer);
            buffer.clear();
            // kPath finds the drive letter waiting in path_buffer and rereads the delimiter, which
            // completes the segment.
            state = ParseState::kPath;
          } else if (buffer.empty()) {
            url.host = std::string();
            url.host_type = HostType::kEmpty;
            if (state_override) return {};
            state = ParseState::kPathStart;
          } else {
            auto host = parse_host(buffer, !url.is_special());
            if (!host) return fail(host.error());
            if (host->serialized == "localhost") host = ParsedHost{};
            url.host = std::move(host->serialized);
            url.host_type = host->type;
            if (state_override) return {};
            buffer.clear();
            state = ParseState::kPathStart;
          }
        } else {
          buffer.push_back(c);
        }
        break;

      case ParseState::kPathStart:
        if (url.is_special()) {
          state = ParseState::kPath;
          if (c != U'/' && c != U'\\') --p;
        } else if (!state_override && c == U'?') {
          url.query = std::string();
          state = ParseState::kQuery;
        } else if (!state_override && c == U'#') {
          url.fragment = std::string();
          state = ParseState::kFragment;
        } else if (c != kEof) {
          state = ParseState::kPath;
          if (c != U'/') --p;
        } else if (state_override && !url.host) {
          // At the end of input under an override, a record without a host gets one empty segment.
          url.path.emplace_back();
        }
        break;

      case ParseState::kPath: {
        const bool slash = c == U'/' || (url.is_special() && c == U'\\');
        if (c == kEof || slash || (!state_override && (c == U'?' || c == U'#'))) {
          // A dot segment that ends the path leaves an empty segment for the trailing slash:
          // "/a/b/.." becomes "/a/" and "/a/." does too. In the middle, as in "/a/./b", it adds
          // nothing.
          if (is_double_dot(path_buffer)) {
            shorten_path(url);
            if (!slash) url.path.emplace_back();
          } else if (is_single_dot(path_buffer) && !slash) {
            url.path.emplace_back();
          } else if (!is_single_dot(path_buffer)) {
            if (url.scheme == "file" && url.path.empty() &&
                is_windows_drive_letter(decode_utf8(path_buffer))) {
              // Stores "C|" as "C:" when it is the first segment of a file path, the form that
              // shorten_path recognises.
              path_buffer[1] = ':';
            }
            url.path.push_back(path_buffer);
          }
          path_buffer.clear();
          if (c == U'?') {
            url.query = std::string();
            state = ParseState::kQuery;
          } else if (c == U'#') {
            url.fragment = std::string();
            state = ParseState::kFragment;
          }
        } else {
          // Under an override "?" and "#" also arrive here, as path data instead of delimiters.
          percent_encode_append(path_buffer, c, kPathPercentEncodeSet);
        }
        break;
      }

      case ParseState::kOpaquePath:
        if (c == U'?') {
          url.query = std::string();
          state = ParseState::kQuery;
        } else if (c == U'#') {
          url.fragment = std::string();
          state = ParseState::kFragment;
        } else if (c == U' ') {
          // A space before the query or fragment would be lost to trimming on reparse.
          if (remaining_starts_with(U'?') || remaining_starts_with(U'#')) {
            *url.opaque_path += "%20";
          } else {
            url.opaque_path->push_back(' ');
          }
        } else if (c != kEof) {
          // An opaque path is copied nearly as written, with the smallest encode set and no dot or
          // slash handling.
          percent_encode_append(*url.opaque_path, c, kC0ControlPercentEncodeSet);
        }
        break;

      case ParseState::kQuery:
        if ((!state_override && c == U'#') || c == kEof) {
          const PercentEncodeSet& set =
              url.is_special() ? kSpecialQueryPercentEncodeSet : kQueryPercentEncodeSet;
          // A kQuery override may start on a record without a query. Empty input then still yields
          // a present but empty one.
          if (!url.query) url.query = std::string();
          for (char32_t code_point : buffer) percent_encode_append(*url.query, code_point, set);
          buffer.clear();
          if (c == U'#') {
            url.fragment = std::string();
            state = ParseState::kFragment;
          }
        } else {
          buffer.push_back(c);
        }
        break;

      case ParseState::kFragment:
        // Unlike the query, empty input under an override leaves the fragment untouched, so
        // clearing it is up to the caller.
        if (c != kEof) {
          if (!url.fragment) url.fragment = std::string();
          percent_encode_append(*url.fragment, c, kFragmentPercentEncodeSet);
        }
        break;
    }
    // Tested after the state has run: a state that stepped back at the end of input drops p below
    // size, so its successor gets a turn before the loop stops.
    if (p >= size) break;
  }
  return {};
}

}  // namespace quillmere::url_detail
