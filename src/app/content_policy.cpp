/*
 * Parses, extends and writes content security policies, and puts nonces into the HTML they cover.
 * A policy given as text is first split into directives, so both configured forms take the same
 * path. For scripts and then styles, placeholders in the page are replaced and the matching
 * sources are added to the directive. The nonces in the page and in the returned policy come from
 * the same call, so the two results must be sent together.
 */
#include "app/content_policy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/os_random.h"

namespace quillmere {
namespace {

bool is_policy_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_policy_space(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_policy_space(text[i])) ++i;
    // Trailing white space leaves an empty range here, which must not become a word.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// The bool form answers for every directive at once; the list form forbids just the names it
// holds, compared exactly.
bool modification_forbidden(const CspModificationSwitch& modification, std::string_view directive) {
  if (const bool* all = std::get_if<bool>(&modification)) return *all;
  const auto& names = std::get<std::vector<std::string>>(modification);
  return std::ranges::find(names, directive) != names.end();
}

// Appends an empty directive when the name is absent. The reference points into the vector, so it
// must not be used after another directive is added.
std::vector<std::string>& directive_sources(CspDirectives& directives, std::string_view name) {
  for (auto& [directive, sources] : directives) {
    if (directive == name) return sources;
  }
  return directives.emplace_back(std::string(name), std::vector<std::string>{}).second;
}

}  // namespace

std::array<std::uint8_t, 8> os_nonce_bytes() {
  std::array<std::uint8_t, 8> bytes{};
  if (auto filled = fill_os_random(bytes); !filled) {
    // Without the system generator no nonce can be trusted; this cannot be answered sensibly.
    std::fprintf(stderr, "operating system random generator failed\n");
    // Ending the process means callers never receive the zeroed array and have no error to handle.
    std::abort();
  }
  return bytes;
}

std::string nonce_text(const std::array<std::uint8_t, 8>& bytes) {
  std::uint64_t value = 0;
  // The byte is widened first because a shift of up to 56 bits would not fit an int. Bytes 1, 2
  // and then zeros give 1 + 2 * 256, written "513".
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
  return std::to_string(value);
}

CspDirectives parse_csp(std::string_view text) {
  CspDirectives directives;
  std::size_t start = 0;
  // The last segment sets end to the text's size, so start passes it and the loop ends. For "a;"
  // the final pass sees an empty segment at position 2.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    auto words = split_words(text.substr(start, end - start));
    // Empty segments, as from ";;", are dropped, while a name without sources is kept with an
    // empty list.
    if (!words.empty()) {
      std::string name = std::move(words.front());
      words.erase(words.begin());
      directives.emplace_back(std::move(name), std::move(words));
    }
    start = end + 1;
  }
  return directives;
}

std::string serialize_csp(const CspDirectives& directives) {
  std::string text;
  for (const auto& [name, sources] : directives) {
    if (!text.empty()) text += "; ";
    text += name;
    for (const auto& source : sources) {
      text += ' ';
      text += source;
    }
  }
  return text;
}

PolicyResult apply_content_policy(Bytes html, const CspSetting& policy,
                                  const CspModificationSwitch& modification,
                                  std::span<const CspHash> global_hashes,
                                  std::span<const CspHash> file_hashes, const NonceSource& nonces) {
  CspDirectives directives = std::holds_alternative<std::string>(policy)
                                 ? parse_csp(std::get<std::string>(policy))
                                 : std::get<CspDirectives>(policy);
  // Working on a copy keeps the original bytes intact, so they can be moved out unchanged when no
  // placeholder is found.
  std::string text(html.begin(), html.end());
  bool text_changed = false;

  struct Target {
    std::string_view directive;
    std::string_view placeholder;
    CspHash::Kind kind;
  };
  static constexpr std::array<Target, 2> kTargets{{
      {"script-src", kScriptNoncePlaceholder, CspHash::Kind::kScript},
      {"style-src", kStyleNoncePlaceholder, CspHash::Kind::kStyle},
  }};

  for (const auto& target : kTargets) {
    if (modification_forbidden(modification, target.directive)) continue;
    std::vector<std::string> added{"'self'"};
    // Every occurrence draws its own nonce, and the search resumes behind the inserted digits.
    for (std::size_t at = text.find(target.placeholder); at != std::string::npos;
         at = text.find(target.placeholder, at)) {
      std::string nonce = nonce_text(nonces());
      text.replace(at, target.placeholder.size(), nonce);
      at += nonce.size();
      text_changed = true;
      added.push_back("'nonce-" + nonce + "'");
    }
    for (auto list : {global_hashes, file_hashes}) {
      for (const auto& hash : list) {
        if (hash.kind == target.kind) added.push_back(hash.source);
      }
    }
    auto& sources = directive_sources(directives, target.directive);
    for (auto& source : added) {
      // Sources the policy already lists are skipped, so "'self'" or a hash that is both global
      // and per-file appears once.
      if (std::ranges::find(sources, source) == sources.end()) sources.push_back(std::move(source));
    }
  }

  PolicyResult result;
  result.html = text_changed ? Bytes(text.begin(), text.end()) : std::move(html);
  result.policy = serialize_csp(directives);
  return result;
}

}  // namespace quillmere
