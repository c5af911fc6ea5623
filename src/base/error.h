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

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected<Error>(Error{std::move(message)});
}

}  // namespace quillmere
