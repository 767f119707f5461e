#include "platform/hosted/LocalTree.h"

#include <charconv>

namespace starlume::hosted {
namespace {

using Json = nlohmann::json;

bool ParseIndex(const std::string& key, std::size_t& index) {
    if (key.empty() || (key.size() > 1 && key[0] == '0') || key.size() > 9) return false;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    return ec == std::errc() && end == key.data() + key.size();
}

Json Normalized(const Json& value) {
    if (!value.is_object() && !value.is_array()) return value;
    Json result = Json::object();
    auto add = [&](const std::string& key, const Json& child) {
        Json normalized = Normalized(child);
        if (!normalized.is_null()) result[key] = std::move(normalized);
    };
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) add(std::to_string(i), value[i]);
    } else {
        for (const auto& [key, child] : value.items()) add(key, child);
    }
    return result.empty() ? Json() : result;
}

// Puts `value` at keys[from..] below `node`; returns false when `node` became empty.
bool PutBelow(Json& node, const DatabaseKeys& keys, std::size_t from, Json value) {
    if (from == keys.size()) {
        node = std::move(value);
        return !node.is_null();
    }
    if (!node.is_object()) {
        if (value.is_null()) return !node.is_null();  // nothing there to remove
        node = Json::object();
    }
    const std::string& key = keys[from];
    Json& child = node[key];
    if (!PutBelow(child, keys, from + 1, std::move(value))) node.erase(key);
    if (node.empty()) {
        node = Json();
        return false;
    }
    return true;
}

}  // namespace

void LocalTree::Put(const DatabaseKeys& at, const Json& value) { PutBelow(root_, at, 0, Normalized(value)); }

void LocalTree::Patch(const DatabaseKeys& at, const Json& children) {
    if (!children.is_object()) return;
    for (const auto& [relative, value] : children.items()) {
        DatabaseKeys keys = at;
        for (auto& key : ParsePath(relative).keys) keys.push_back(std::move(key));
        Put(keys, value);
    }
}

Json LocalTree::Value() const { return RestoreArrays(root_); }

Json RestoreArrays(Json value) {
    if (!value.is_object()) return value;
    std::size_t maxIndex = 0;
    bool allIndices = !value.empty();
    for (auto& [key, child] : value.items()) {
        child = RestoreArrays(std::move(child));
        std::size_t index = 0;
        if (!ParseIndex(key, index)) allIndices = false;
        else if (index > maxIndex) maxIndex = index;
    }
    if (!allIndices || value.size() * 2 <= maxIndex + 1) return value;
    Json array = Json::array();
    for (std::size_t i = 0; i <= maxIndex; ++i) {
        auto it = value.find(std::to_string(i));
        array.push_back(it == value.end() ? Json() : *it);
    }
    return array;
}

}  // namespace starlume::hosted
