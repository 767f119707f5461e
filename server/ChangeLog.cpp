#include "server/ChangeLog.h"

#include <stdexcept>

namespace starlume::server {
namespace {

constexpr const char* kPatchKind = "patch";
constexpr const char* kPutKind = "put";

TreePath PathOf(const Json& keys) {
    if (!keys.is_array()) throw std::invalid_argument("a logged path is not a list of keys");
    TreePath path;
    for (const auto& key : keys) path.push_back(key.get<std::string>());
    return path;
}

} // namespace

std::string EncodeChanges(const std::vector<SharedChange>& changes) {
    Json list = Json::array();
    for (const auto& change : changes) {
        Json writes = Json::array();
        for (const auto& write : change->writes) writes.push_back({{"path", write.path}, {"value", write.value}});
        list.push_back({{"kind", change->kind == PreparedChange::Kind::Patch ? kPatchKind : kPutKind},
                        {"at", change->at},
                        {"writes", std::move(writes)},
                        {"patch", change->patchData}});
    }
    return list.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::vector<SharedChange> DecodeChanges(const std::string& text) {
    Json list = Json::parse(text, nullptr, false);
    if (!list.is_array()) throw std::invalid_argument("a logged transaction is not a JSON array");
    std::vector<SharedChange> changes;
    try {
        for (const auto& item : list) {
            auto change = std::make_shared<PreparedChange>();
            change->kind = item.at("kind") == kPatchKind ? PreparedChange::Kind::Patch : PreparedChange::Kind::Put;
            change->at = PathOf(item.at("at"));
            // Only the paths and values are needed to tell subscribers; the rows stay unworked.
            for (const auto& write : item.at("writes"))
                change->writes.push_back({PathOf(write.at("path")), write.at("value"), {}});
            change->patchData = item.value("patch", Json());
            changes.push_back(std::move(change));
        }
    } catch (const Json::exception& error) {
        throw std::invalid_argument(std::string("a logged transaction is malformed: ") + error.what());
    }
    return changes;
}

} // namespace starlume::server
