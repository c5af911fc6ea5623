#pragma once

#include <string>
#include <string_view>

#include "app/identity_values.h"

namespace quillmere {

// The dialog shown when no web view runtime is installed. The link's target and its visible
// text are both kMissingRuntimeLink; it sits at the end of the second paragraph.
struct MissingRuntimeDialog {
  std::string_view title;
  std::string_view first_paragraph;
  std::string_view link_lead;  // the second paragraph, before the link
  std::string_view link;
  std::string_view third_paragraph;
};

inline constexpr std::string_view kMissingRuntimeTitle = "Error";
inline constexpr std::string_view kMissingRuntimeFirst = "Could not find the WebView2 Runtime.";
inline constexpr std::string_view kMissingRuntimeLinkLead =
    "Make sure it is installed or download it from ";
inline constexpr std::string_view kMissingRuntimeLink = identity_values::kRuntimeDownloadUrl;
inline constexpr std::string_view kMissingRuntimeThird =
    "You may have it installed on another user account, but it is not available for this one.";

inline constexpr MissingRuntimeDialog kMissingRuntimeDialog{
    kMissingRuntimeTitle, kMissingRuntimeFirst, kMissingRuntimeLinkLead, kMissingRuntimeLink,
    kMissingRuntimeThird};

// The dialog's content in link markup: the three paragraphs separated by blank lines, the
// link written as <a href="L">L</a>. Both the task dialog and GTK's label markup read it.
std::string missing_runtime_content_markup(const MissingRuntimeDialog& dialog);

}  // namespace quillmere
