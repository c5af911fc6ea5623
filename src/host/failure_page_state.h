#pragma once

// The shell's own page standing in for a main-frame address that could not be loaded: which
// commit is that page's and which a real page's, and whether the shell loads the address
// again by itself. Platform-neutral; main thread only, one per web view.

#include <string>
#include <string_view>

namespace quillmere {

class FailurePageState {
 public:
  // `application_address`: the web view's start address. Only failures of its origin are
  // retried by themselves: the service coming back is worth waiting for, another site is not.
  explicit FailurePageState(std::string_view application_address);

  // Whether `address` is of the application's origin (the start address's).
  bool is_application(std::string_view address) const;
  // A load of `address` failed and the shell's page is being loaded in its place. True when
  // the shell should load `address` again by itself (it is the application's origin).
  bool showing(std::string_view address);
  // The failed address is being loaded again (a retry): the shell's page, if it had not
  // committed yet, never will.
  void retrying() { page_pending_ = false; }
  // A main-frame load committed. True for a real page (a success: retries stop and their
  // pauses start over), false for the shell's own page.
  bool committed();

 private:
  std::string application_origin_;
  bool page_pending_ = false;  // the shell's page is loading; its commit is no success
};

}  // namespace quillmere
