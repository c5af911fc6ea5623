/*
 * Keeps command groups in a vector that is scanned from the front, so names() returns registration
 * order.
 */
#include "access/command_group.h"

namespace quillmere {

bool CommandRegistry::add(std::string name, std::shared_ptr<CommandGroup> group) {
  if (!group || find(name) != nullptr) return false;
  groups_.emplace_back(std::move(name), std::move(group));
  return true;
}

CommandGroup* CommandRegistry::find(std::string_view name) const {
  for (const auto& [group_name, group] : groups_) {
    if (group_name == name) return group.get();
  }
  return nullptr;
}

std::vector<std::string_view> CommandRegistry::names() const {
  std::vector<std::string_view> names;
  names.reserve(groups_.size());
  // These views point into the stored strings; a later add may reallocate the vector and
  // invalidate them.
  for (const auto& entry : groups_) names.emplace_back(entry.first);
  return names;
}

}  // namespace quillmere
