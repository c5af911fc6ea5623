#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace quillmere {

// A semantic version (semver 2.0.0).
struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers after "-"
  std::vector<std::string> build;        // dot-separated identifiers after "+"

  friend bool operator==(const SemVer&, const SemVer&) = default;
};

// Parses the whole text by the semver 2.0.0 grammar: three numbers without leading zeros that
// fit in 64 bits, then optional pre-release identifiers (numeric ones without leading zeros)
// and optional build identifiers; no identifier may be empty. The error says what is wrong.
Result<SemVer> parse_semver(std::string_view text);

// The canonical text, which parse_semver reads back to the same value.
std::string to_string(const SemVer& version);

// Precedence as semver 2.0.0 defines it; build identifiers do not take part.
std::strong_ordering compare_precedence(const SemVer& a, const SemVer& b);

}  // namespace quillmere
