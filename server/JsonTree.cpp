#include "server/JsonTree.h"

#include <spdlog/spdlog.h>

#include <cstdio>

#include "protocol/Keys.h"
#include "protocol/Paths.h"
#include "protocol/TreeValues.h"
#include "protocol/Utf8.h"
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

namespace {

std::string Printable(const std::string& encoded) {
    std::string shown;
    for (char c : encoded) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

// The scalar a stored leaf holds, when it can be read back and written out again.
std::optional<Json> ReadableLeaf(const TreePath& full, std::size_t from, const std::string& text) {
    for (std::size_t i = from; i < full.size(); ++i)
        if (protocol::KeyProblem(full[i])) return std::nullopt;
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || value.is_object() || value.is_array() || value.is_null()) return std::nullopt;
    if (value.is_string() && !protocol::IsValidUtf8(value.get_ref<const std::string&>())) return std::nullopt;
    return value;
}

} // namespace

Json AssembleTree(const TreePath& at, const std::vector<Leaf>& leaves, UnreadableLeaves* unreadable) {
    Json root;
    for (const auto& [encoded, text] : leaves) {
        TreePath full = DecodeTreePath(encoded);
        auto value = ReadableLeaf(full, at.size(), text);
        if (!value) {
            if (unreadable && unreadable->count++ == 0) unreadable->first = Printable(encoded);
            continue;
        }
        Json* node = &root;
        for (std::size_t i = at.size(); i < full.size(); ++i) {
            if (!node->is_object()) *node = Json::object();
            node = &(*node)[full[i]];
        }
        *node = std::move(*value);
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

Json AssembleStoredTree(const TreePath& at, const std::vector<Leaf>& leaves) {
    UnreadableLeaves unreadable;
    Json value = AssembleTree(at, leaves, &unreadable);
    if (unreadable.count > 0)
        spdlog::warn("left out {} stored row(s) below /{} that cannot be read back, the first at {}", unreadable.count,
                     protocol::JoinPath(at), unreadable.first);
    return value;
}

} // namespace starlume::server
