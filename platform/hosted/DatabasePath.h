#pragma once
// Locations in the realtime database: keys from the root. A key is refused before anything is
// sent when it is empty, longer than 768 bytes, not UTF-8, or holds a control character or one of
// . $ # [ ] /. Keys go into URLs percent-encoded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace starlume::hosted {

using DatabaseKeys = std::vector<std::string>;

struct ParsedPath {
    DatabaseKeys keys;
    std::string problem;  // empty when every key is acceptable
};

// Why `key` cannot be a database key, or nothing when it can.
std::optional<std::string> KeyProblem(std::string_view key);

// Why `value` cannot be stored: a key inside it that KeyProblem refuses. Nothing when it can.
std::optional<std::string> ValueProblem(const nlohmann::json& value);

// Splits "a/b/c" at "/" (empty pieces are ignored) and checks every key.
ParsedPath ParsePath(std::string_view slashSeparated);

// "a/b/c"; "" for the root.
std::string JoinKeys(const DatabaseKeys& keys);

// "/a/b.json" with every key percent-encoded; "/.json" for the root.
std::string JsonUrlPath(const DatabaseKeys& keys);

}  // namespace starlume::hosted
