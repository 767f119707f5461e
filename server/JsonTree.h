#pragma once
// How JSON values map onto the stored tree. The tree only holds objects and scalar leaves: arrays
// become objects keyed "0", "1", ...; null children and empty objects do not exist. Reading turns
// objects whose keys are mostly the indices 0..n-1 back into arrays.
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
// Throws BadRequest for a bad key or a leaf deeper than kMaxDepth.
Json NormalizeForTree(const Json& value, std::size_t depth);

// The leaves of a normalized value placed at `at`.
void FlattenTree(const Json& normalized, const TreePath& at, std::vector<Leaf>& leaves);

// Rebuilds the value at `at` from the leaves at and below it.
Json AssembleTree(const TreePath& at, const std::vector<Leaf>& leaves);

// Objects whose keys are all indices, with more than half of 0..max present, become arrays.
Json RestoreArrays(Json value);

// The part of `value` at `path` below it, or null.
Json ValueBelow(const Json& value, const TreePath& path, std::size_t from = 0);

}  // namespace starlume::server
