#include "server/JsonTree.h"

#include <charconv>

#include "server/BadRequest.h"

namespace starlume::server {
namespace {

bool ParseIndex(const std::string& key, std::size_t& index) {
    if (key.empty() || (key.size() > 1 && key[0] == '0') || key.size() > 9) return false;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    return ec == std::errc() && end == key.data() + key.size();
}

}  // namespace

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

Json NormalizeForTree(const Json& value, std::size_t depth) {
    if (value.is_discarded()) throw BadRequest("Invalid data; couldn't parse JSON object.");
    if (!value.is_object() && !value.is_array()) return value;
    if (depth >= kMaxDepth) throw BadRequest("Invalid data; nested deeper than 31 keys.");
    Json result = Json::object();
    auto add = [&](const std::string& key, const Json& child) {
        if (auto problem = KeyProblem(key)) throw BadRequest("Invalid data; " + *problem + ".");
        Json normalized = NormalizeForTree(child, depth + 1);
        if (!normalized.is_null()) result[key] = std::move(normalized);
    };
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) add(std::to_string(i), value[i]);
    } else {
        for (const auto& [key, child] : value.items()) add(key, child);
    }
    return result.empty() ? Json() : result;
}

void FlattenTree(const Json& normalized, const TreePath& at, std::vector<Leaf>& leaves) {
    if (normalized.is_null()) return;
    if (!normalized.is_object()) {
        leaves.emplace_back(EncodeTreePath(at), normalized.dump());
        return;
    }
    TreePath child = at;
    child.emplace_back();
    for (const auto& [key, value] : normalized.items()) {
        child.back() = key;
        FlattenTree(value, child, leaves);
    }
}

Json AssembleTree(const TreePath& at, const std::vector<Leaf>& leaves) {
    Json root;
    for (const auto& [encoded, text] : leaves) {
        TreePath full = DecodeTreePath(encoded);
        Json* node = &root;
        for (std::size_t i = at.size(); i < full.size(); ++i) {
            if (!node->is_object()) *node = Json::object();
            node = &(*node)[full[i]];
        }
        *node = Json::parse(text);
    }
    return RestoreArrays(std::move(root));
}

Json ValueBelow(const Json& value, const TreePath& path, std::size_t from) {
    const Json* node = &value;
    for (std::size_t i = from; i < path.size(); ++i) {
        if (!node->is_object()) return Json();
        auto it = node->find(path[i]);
        if (it == node->end()) return Json();
        node = &*it;
    }
    return *node;
}

}  // namespace starlume::server
