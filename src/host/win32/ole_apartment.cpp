/*
 * Ties OLE initialisation to an object's lifetime: enter() initialises it, and the object left
 * holding entered_ undoes it.
 */
#include "host/win32/ole_apartment.h"

#include <windows.h>

#include <ole2.h>

#include <cstdio>
#include <string>
#include <utility>

namespace quillmere {

namespace {

std::string hresult_text(HRESULT result) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

}  // namespace

Result<OleApartment> OleApartment::enter() {
  const HRESULT result = OleInitialize(nullptr);
  // S_FALSE, for a thread initialised before, passes as success and still needs its own
  // OleUninitialize.
  if (FAILED(result)) return fail("OLE initialisation failed: " + hresult_text(result));
  OleApartment apartment;
  apartment.entered_ = true;
  return apartment;
}

// Clearing the source's flag keeps a moved-from object from uninitialising OLE as well.
OleApartment::OleApartment(OleApartment&& other) noexcept
    : entered_(std::exchange(other.entered_, false)) {}

OleApartment::~OleApartment() {
  if (entered_) OleUninitialize();
}

}  // namespace quillmere
