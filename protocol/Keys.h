#pragma once
// What a database key may be, on both ends of the wire. A key is refused when it is empty, longer
// than 768 bytes, not strict UTF-8, or holds a control character or one of . $ # [ ] /.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace starlume::protocol {

inline constexpr std::size_t kMaxKeyBytes = 768;
// A leaf may sit at most this many keys below the root.
inline constexpr std::size_t kMaxDepth = 31;

// Why `key` cannot be a database key, or nothing when it can.
std::optional<std::string> KeyProblem(std::string_view key);

} // namespace starlume::protocol
