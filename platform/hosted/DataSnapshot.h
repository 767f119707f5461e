#pragma once
// The value at one database location at one moment: its key, its JSON value (null when nothing
// is there) and its children in key order (integer keys first, by number, then the others).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace starlume::hosted {

class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, nlohmann::json value) : key_(std::move(key)), value_(std::move(value)) {}

    // The last key of the location; empty at the root.
    const std::string& key() const { return key_; }
    bool exists() const { return !value_.is_null(); }
    const nlohmann::json& value() const { return value_; }
    // The value as JSON text ("null" when nothing is there).
    std::string GetRawJsonValue() const { return value_.dump(); }

    std::vector<DataSnapshot> children() const;
    std::size_t childrenCount() const;
    bool hasChildren() const { return childrenCount() > 0; }
    // The snapshot of a relative path ("a/b"); empty when nothing is there.
    DataSnapshot Child(std::string_view path) const;
    bool HasChild(std::string_view path) const { return Child(path).exists(); }

private:
    std::string key_;
    nlohmann::json value_;
};

// Database key order: keys that are 32-bit integers first, by value, then the rest by bytes.
bool KeyLess(const std::string& a, const std::string& b);

} // namespace starlume::hosted
