#pragma once

#include <cstring>
#include <expected>
#include <string>
#include <utility>

namespace quillmere {

// What a caller may tell apart about a failure. A message is for people and never inspected, so
// a failure that some caller treats differently says so here.
enum class ErrorKind {
  kGeneral,           // only reported
  kInvalidHexColour,  // a colour text that is not 3, 6 or 8 hex digits; its message stands alone
};

// A failure travelling as a value to the one place that reports it.
struct Error {
  std::string message;
  ErrorKind kind = ErrorKind::kGeneral;
  // The errno value when the failure is a system call's, for callers that act on which one it
  // was; 0 otherwise.
  int system_code = 0;
};

// The failure of a system call that set `code` (an errno value), in the system's words.
inline Error system_error(int code) {
  return Error{std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")",
               ErrorKind::kGeneral, code};
}

template <class T>
using Result = std::expected<T, Error>;

// What a function returning Result<T> returns to fail.
using Failure = std::unexpected<Error>;

inline Failure fail(std::string message) { return Failure(Error{std::move(message)}); }

inline Failure fail(ErrorKind kind, std::string message) {
  return Failure(Error{std::move(message), kind});
}

// Passes on a failure from a call this one depends on, as it is.
inline Failure fail(Error error) { return Failure(std::move(error)); }

}  // namespace quillmere
