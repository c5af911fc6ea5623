#pragma once

#include <functional>

#include "access/call.h"

namespace quillmere {

// Where the transport hands every call it has read: the access decision.
using CallSink = std::function<void(Call)>;

}  // namespace quillmere
