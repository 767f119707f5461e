#pragma once
// How JSON values map onto the database tree, the same on both ends of the wire. The tree holds
// only objects and scalar leaves: arrays become objects keyed "0", "1", ..., null children and
// empty objects do not exist. Reading turns objects whose keys are mostly the indices 0..n-1 back
// into arrays.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace starlume::protocol {

// Why `value`, placed `depth` keys below the root, cannot be stored: a key that KeyProblem
// refuses, a leaf deeper than kMaxDepth, text that is not strict UTF-8 or a value that did not
// parse. Nothing when it can.
std::optional<std::string> ValueProblem(const nlohmann::json& value, std::size_t depth);

// The form the tree keeps `value` in; null when nothing remains of it.
nlohmann::json NormalizedForTree(const nlohmann::json& value);

// Objects whose keys are all array indices and that fill more than half of 0..max read as arrays
// (missing indices as null), at every level.
nlohmann::json RestoreArrays(nlohmann::json value);

} // namespace starlume::protocol
