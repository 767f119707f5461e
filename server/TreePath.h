#pragma once
// Locations in the JSON tree: a list of keys from the root. Keys are checked here, once, for every
// way a key can enter the server (URL paths, relative update paths, keys inside bodies).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starlume::server {

using TreePath = std::vector<std::string>;

inline constexpr std::size_t kMaxKeyBytes = 768;
// A leaf may sit at most this many keys below the root.
inline constexpr std::size_t kMaxDepth = 31;

// Why `key` is not a valid key, or nothing when it is.
std::optional<std::string> KeyProblem(std::string_view key);

// Splits "a/b/c" (empty pieces ignored) and checks every key; throws BadRequest.
TreePath ParseTreePath(std::string_view slashSeparated);

// "/a/b" for {a, b}; "" for the root. Sorting encoded paths keeps every subtree contiguous.
std::string EncodeTreePath(const TreePath& path);
TreePath DecodeTreePath(std::string_view encoded);

// True when `ancestor` equals `path` or lies above it.
bool IsAtOrAbove(const TreePath& ancestor, const TreePath& path);

// The part of `path` below `base` as "/x/y", "/" when equal; `base` must be at or above `path`.
std::string RelativeTreePath(const TreePath& base, const TreePath& path);

TreePath Join(TreePath base, const TreePath& tail);

}  // namespace starlume::server
