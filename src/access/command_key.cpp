/*
 * Splits a command key into views of its text, without copying or reporting malformed keys.
 */
#include "access/command_key.h"

namespace quillmere {
namespace {

constexpr std::string_view kGroupPrefix = "plugin:";
constexpr char kSeparator = '|';

}  // namespace

CommandKeyParts split_command_key(std::string_view key) {
  if (!key.starts_with(kGroupPrefix)) return {};
  const std::string_view rest = key.substr(kGroupPrefix.size());
  const std::size_t bar = rest.find(kSeparator);
  if (bar == std::string_view::npos) return {true, rest, {}};
  const std::string_view after = rest.substr(bar + 1);
  // Text after a second '|' is dropped: "plugin:app|a|b" gives group "app" and command "a".
  return {true, rest.substr(0, bar), after.substr(0, after.find(kSeparator))};
}

}  // namespace quillmere
