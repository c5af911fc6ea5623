#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "access/access_authority.h"
#include "access/call.h"
#include "access/command_group.h"
#include "access/page_origin.h"

namespace quillmere {

// The first thing every page call passes: classifies the calling page, checks the invoke
// key and the grants, and either answers the call (refusal, not found) or hands it with its
// access result to the handler of its command.
class AccessDecision {
 public:
  // `app_commands` may be null: the application then has no commands of its own.
  // `write_error_line` receives the line about a wrong invoke key, one whole line per call and
  // one call at a time, on whichever thread the call came.
  AccessDecision(std::string invoke_key, const AccessAuthority& authority,
                 const AdditionalSchemeTable& additional_schemes, const CommandRegistry& groups,
                 AppCommandHandler* app_commands,
                 std::function<void(std::string_view line)> write_error_line);

  // Answers `call` or hands it on; a call with a wrong invoke key is released unanswered.
  void handle_call(Call call);

 private:
  std::string invoke_key_;
  const AccessAuthority& authority_;
  const AdditionalSchemeTable& additional_schemes_;
  const CommandRegistry& groups_;
  AppCommandHandler* app_commands_;
  std::function<void(std::string_view)> write_error_line_;
  std::mutex error_line_lock_;  // one whole line per mismatch, whatever the thread
};

}  // namespace quillmere
