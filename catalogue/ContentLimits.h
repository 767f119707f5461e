#pragma once
// Bounds on content files, so that a damaged or hostile file is refused instead of exhausting
// memory or the stack.
#include <cstddef>

namespace starlume::content_limits {

inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxStringBytes = 64 * 1024;
inline constexpr int kMaxNestingDepth = 32;

} // namespace starlume::content_limits
