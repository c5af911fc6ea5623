#pragma once

// COM and OLE on the main thread: the web view runtime's objects and the drop targets need a
// single-threaded apartment with OLE initialised.
//
// Threading: make it on the main thread, before any window; it must end on the same thread.

#include "base/error.h"

namespace quillmere {

class OleApartment {
 public:
  // Fails with the system's text when OLE cannot be initialised on this thread (for example
  // when the thread is already in a multi-threaded apartment).
  static Result<OleApartment> enter();
  ~OleApartment();
  OleApartment(OleApartment&& other) noexcept;
  OleApartment& operator=(OleApartment&&) = delete;
  OleApartment(const OleApartment&) = delete;
  OleApartment& operator=(const OleApartment&) = delete;

 private:
  OleApartment() = default;
  bool entered_ = false;
};

}  // namespace quillmere
