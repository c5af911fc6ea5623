#pragma once

#include <mutex>
#include <ostream>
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
  // `error_output` receives the line about a wrong invoke key.
  AccessDecision(std::string invoke_key, const AccessAuthority& authority,
                 const AdditionalSchemeTable& additional_schemes, const CommandRegistry& groups,
                 AppCommandHandler* app_commands, std::ostream& error_output);

  // Answers `call` or hands it on; a call with a wrong invoke key is released unanswered.
  void handle_call(Call call);

 private:
  std::string invoke_key_;
  const AccessAuthority& authority_;
  const AdditionalSchemeTable& additional_schemes_;
  const CommandRegistry& groups_;
  AppCommandHandler* app_commands_;
  std::ostream& error_output_;
  std::mutex error_output_lock_;  // one whole line per mismatch, whatever the thread
};

}  // namespace quillmere
