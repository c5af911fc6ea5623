#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/error.h"

namespace quillmere {

// Where one download is written: a partial file beside its final name, made (empty) before the
// first byte arrives so that no other download takes either name, and renamed to the final
// name only once complete. The final name never replaces an existing file. A failure's system_code
// is its errno value. Any one thread at a time; nothing is removed when the object goes, so the
// owner calls complete() or discard().
class DownloadDestination {
 public:
  // Makes `folder` (and its parents) when missing, picks a free name for `safe_name` (see
  // unique_download_name; a name is free when neither it nor its partial name exists) and
  // creates the partial file.
  static Result<DownloadDestination> reserve(const std::string& folder, std::string_view safe_name);

  const std::string& folder() const { return folder_; }
  // The final name, and the path the download is written to meanwhile.
  const std::string& name() const { return name_; }
  std::string final_path() const { return folder_ + "/" + name_; }
  std::string partial_path() const { return folder_ + "/" + partial_name_; }

  // Renames the partial file to the final name, or to the next free one if that has been
  // taken meanwhile; name() is then the name it has.
  Result<void> complete();
  // Removes the partial file and whatever the web view left beside it.
  void discard() const;

 private:
  DownloadDestination(std::string folder, std::string_view wanted, std::string name);

  std::string folder_;
  std::string wanted_;  // the safe name asked for
  std::string name_;
  std::string partial_name_;  // the partial name of the name first reserved
};

}  // namespace quillmere
