#pragma once
// How JSON values are stored: the tree's value form of protocol/TreeValues.h (only objects and
// scalar leaves) kept as one row per leaf, and read back with arrays restored.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "server/TreePath.h"

namespace starlume::server {

using Json = nlohmann::json;
// One stored leaf: the encoded path and the scalar as JSON text.
using Leaf = std::pair<std::string, std::string>;

// The stored form of `value` placed `depth` keys below the root; null when nothing remains.
// Throws BadRequest for a value the tree cannot hold (protocol::ValueProblem).
Json NormalizeForTree(const Json& value, std::size_t depth);

// The leaves of a normalized value placed at `at`.
void FlattenTree(const Json& normalized, const TreePath& at, std::vector<Leaf>& leaves);

// Stored leaves that cannot be read back: a key the tree refuses (an older server stored keys
// that are not strict UTF-8) or a value that is not a scalar JSON text.
struct UnreadableLeaves {
    std::size_t count = 0;
    std::string first; // the encoded path of the first, with bytes outside printable ASCII as \xNN
};

// Rebuilds the value at `at` from the leaves at and below it, leaving out (and counting in
// `unreadable`) the leaves it cannot read back, so that one bad row never spoils a whole read.
Json AssembleTree(const TreePath& at, const std::vector<Leaf>& leaves, UnreadableLeaves* unreadable = nullptr);

// AssembleTree that names the leaves left out in the log, for a read of the store.
Json AssembleStoredTree(const TreePath& at, const std::vector<Leaf>& leaves);

// The part of `value` at `path` below it, or null.
Json ValueBelow(const Json& value, const TreePath& path, std::size_t from = 0);

} // namespace starlume::server
