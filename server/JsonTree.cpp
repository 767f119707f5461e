#include "server/JsonTree.h"

#include "protocol/TreeValues.h"
#include "server/BadRequest.h"

namespace starlume::server {

Json NormalizeForTree(const Json& value, std::size_t depth) {
    if (auto problem = protocol::ValueProblem(value, depth)) throw BadRequest(*problem);
    return protocol::NormalizedForTree(value);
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
    return protocol::RestoreArrays(std::move(root));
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

} // namespace starlume::server
