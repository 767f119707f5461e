#pragma once
// Locations in the database as lists of keys from the root, and their two text forms on the
// wire: the relative path "a/b/c" (request paths, update keys, event paths) and the REST
// address "/a/b.json" with every key percent-encoded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starlume::protocol {

using KeyPath = std::vector<std::string>;

struct ParsedPath {
    KeyPath keys;
    std::string problem; // empty when every key is acceptable and the path is not too deep
};

// Splits "a/b/c" at "/" (empty pieces are ignored, so "/a//b/" is {a, b}) and checks every key
// and the depth; the problem names the first fault.
ParsedPath ParsePath(std::string_view slashSeparated);

// Why a location `depth` keys below the root cannot exist, or nothing when it can.
std::optional<std::string> DepthProblem(std::size_t depth);

// "a/b/c"; "" for the root.
std::string JoinPath(const KeyPath& keys);

// "/a/b.json" with every key percent-encoded; "/.json" for the root.
std::string JsonUrlPath(const KeyPath& keys);

} // namespace starlume::protocol
