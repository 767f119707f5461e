#include "platform/hosted/Backoff.h"

#include <algorithm>

namespace starlume::hosted {

std::chrono::milliseconds Backoff::Next() {
    const auto delay = std::min(next_, ceiling_);
    next_ = std::min(next_ * 2, ceiling_);
    return delay;
}

} // namespace starlume::hosted
