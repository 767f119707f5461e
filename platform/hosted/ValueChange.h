#pragma once
#include <functional>
#include <optional>

#include "platform/hosted/DataSnapshot.h"
#include "platform/hosted/Task.h"

namespace starlume::hosted {

// What a value listener receives: the whole current value at its path after each change, or,
// once, the error that ended the subscription (the server stopped allowing the read, say).
struct ValueChange {
    DataSnapshot snapshot;
    std::optional<TaskError> error;
};

using ValueChangedHandler = std::function<void(const ValueChange&)>;

} // namespace starlume::hosted
