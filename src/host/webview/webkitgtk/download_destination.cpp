/*
 * Claims a download's name by creating its partial file, and later moves that file to a final name
 * that nobody else holds. Another program can take a name between the check and its use, so
 * creating and renaming both let the kernel refuse a taken name, then look for a new one a limited
 * number of times. The partial path stays as first reserved, even when complete() changes the
 * final name.
 */
#include "host/webview/webkitgtk/download_destination.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/download_file_name.h"

namespace quillmere {

namespace {

// WebKit writes a download to its destination's name with this suffix, then moves it there.
constexpr std::string_view kWebviewPartialSuffix = ".wkdownload";
constexpr int kMaxAttempts = 8;  // names taken between the check and the creation

bool exists(const std::string& path) {
  struct stat info;
  // lstat also counts a dangling link as existing. An error other than ENOENT counts as taken too,
  // so a name that could not be checked is not chosen.
  return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::optional<std::string> free_name(const std::string& folder, std::string_view safe_name) {
  return unique_download_name(safe_name, [&](std::string_view candidate) {
    return exists(folder + "/" + std::string(candidate)) ||
           exists(folder + "/" + partial_download_name(candidate));
  });
}

int make_folder(const std::string& folder) {
  // The search starts at 1 to pass over the root slash: "/home/u/dl" makes "/home", then
  // "/home/u", then the whole path.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  struct stat info;
  // EEXIST above may have meant a plain file; stat follows links, so a link to a folder is
  // accepted.
  if (stat(folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

Result<DownloadDestination> DownloadDestination::reserve(const std::string& folder,
                                                         std::string_view safe_name) {
  if (const int error = make_folder(folder); error != 0) return fail(system_error(error));
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    std::optional<std::string> name = free_name(folder, safe_name);
    if (!name) return fail(system_error(EEXIST));
    DownloadDestination destination(folder, safe_name, std::move(*name));
    // O_EXCL turns a name taken since the check into EEXIST, which leads to another attempt; other
    // errors end the loop.
    const int fd = open(destination.partial_path().c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      close(fd);
      return destination;
    }
    if (errno != EEXIST) return fail(system_error(errno));
  }
  return fail(system_error(EEXIST));
}

// partial_name_ is built from the member name_, so name_ must stay declared before it.
DownloadDestination::DownloadDestination(std::string folder, std::string_view wanted,
                                         std::string name)
    : folder_(std::move(folder)),
      wanted_(wanted),
      name_(std::move(name)),
      partial_name_(partial_download_name(name_)) {}

Result<void> DownloadDestination::complete() {
  const std::string partial = partial_path();
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    if (renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, final_path().c_str(), RENAME_NOREPLACE) ==
        0) {
      return {};
    }
    if (errno != EEXIST) return fail(system_error(errno));
    // Someone made a file under the final name while the download ran: the next free one.
    std::optional<std::string> name = free_name(folder_, wanted_);
    if (!name) return fail(system_error(EEXIST));
    // Only the final name changes; the bytes are still under the first partial name.
    name_ = std::move(*name);
  }
  return fail(system_error(EEXIST));
}

void DownloadDestination::discard() const {
  const std::string partial = partial_path();
  // Either file may be missing, so the results of both calls are ignored.
  unlink((partial + std::string(kWebviewPartialSuffix)).c_str());
  unlink(partial.c_str());
}

}  // namespace quillmere
