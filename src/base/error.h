#pragma once

#include <expected>
#include <string>
#include <utility>

namespace quillmere {

// A failure travelling as a value to the one place that reports it.
struct Error {
  std::string message;
};

template <class T>
using Result = std::expected<T, Error>;

// What a function returning Result<T> returns to fail.
using Failure = std::unexpected<Error>;

inline Failure fail(std::string message) { return Failure(Error{std::move(message)}); }

// Passes on a failure from a call this one depends on, as it is.
inline Failure fail(Error error) { return Failure(std::move(error)); }

}  // namespace quillmere
