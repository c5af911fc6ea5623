#pragma once

#include <cstring>
#include <expected>
#include <string>
#include <utility>

namespace quillmere {

// A failure travelling as a value to the one place that reports it.
struct Error {
  std::string message;
  // The errno value when the failure is a system call's, for callers that act on which one it
  // was; 0 otherwise.
  int system_code = 0;
};

// The failure of a system call that set `code` (an errno value), in the system's words.
inline Error system_error(int code) {
  return Error{std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")", code};
}

template <class T>
using Result = std::expected<T, Error>;

// What a function returning Result<T> returns to fail.
using Failure = std::unexpected<Error>;

inline Failure fail(std::string message) { return Failure(Error{std::move(message)}); }

// Passes on a failure from a call this one depends on, as it is.
inline Failure fail(Error error) { return Failure(std::move(error)); }

}  // namespace quillmere
