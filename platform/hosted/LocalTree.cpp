#include "platform/hosted/LocalTree.h"

#include "protocol/TreeValues.h"

namespace starlume::hosted {
namespace {

using Json = nlohmann::json;

// Puts `value` at keys[from..] below `node`; returns false when `node` became empty.
bool PutBelow(Json& node, const DatabaseKeys& keys, std::size_t from, Json value) {
    if (from == keys.size()) {
        node = std::move(value);
        return !node.is_null();
    }
    if (!node.is_object()) {
        if (value.is_null()) return !node.is_null(); // nothing there to remove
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

} // namespace

void LocalTree::Put(const DatabaseKeys& at, const Json& value) {
    PutBelow(root_, at, 0, protocol::NormalizedForTree(value));
}

void LocalTree::Patch(const DatabaseKeys& at, const Json& children) {
    if (!children.is_object()) return;
    for (const auto& [relative, value] : children.items()) {
        DatabaseKeys keys = at;
        for (auto& key : protocol::ParsePath(relative).keys) keys.push_back(std::move(key));
        Put(keys, value);
    }
}

Json LocalTree::Value() const { return protocol::RestoreArrays(root_); }

} // namespace starlume::hosted
