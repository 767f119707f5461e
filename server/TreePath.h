#pragma once
// Locations in the JSON tree: a list of keys from the root. Request paths and relative update
// paths are split and checked by the shared rules of protocol/Paths.h; here they become refusals
// of the request, and paths get the encoded form the store sorts by.
#include <string>
#include <string_view>

#include "protocol/Paths.h"

namespace starlume::server {

using TreePath = protocol::KeyPath;

// Splits "a/b/c" (empty pieces ignored) and checks every key and the depth; throws BadRequest.
TreePath ParseTreePath(std::string_view slashSeparated);

// "/a/b" for {a, b}; "" for the root. Sorting encoded paths keeps every subtree contiguous.
std::string EncodeTreePath(const TreePath& path);
TreePath DecodeTreePath(std::string_view encoded);

// True when `ancestor` equals `path` or lies above it.
bool IsAtOrAbove(const TreePath& ancestor, const TreePath& path);

// The part of `path` below `base` as "/x/y", "/" when equal; `base` must be at or above `path`.
std::string RelativeTreePath(const TreePath& base, const TreePath& path);

TreePath Join(TreePath base, const TreePath& tail);

} // namespace starlume::server
