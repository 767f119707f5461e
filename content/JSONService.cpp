#include "content/JSONService.h"

#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
JSONService*& Slot() { return sl::WorldLocal<JSONService, JSONService*>(); }

std::optional<std::vector<nlohmann::json>> ChildrenOf(const nlohmann::json& node) {
    if (!(node.is_object() || node.is_array()) || node.empty()) return std::nullopt;
    std::vector<nlohmann::json> children;
    for (const auto& child : node) children.push_back(nlohmann::json::parse(child.dump()));
    return children;
}
} // namespace

JSONService& JSONService::instance() {
    if (!Slot()) Slot() = sl::GameObject::Create("JSONService")->AddComponent<JSONService>();
    return *Slot();
}

void JSONService::Awake() {
    if (!Slot()) Slot() = this;
}

void JSONService::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

std::string JSONService::Lowered(std::string_view name) {
    std::string out(name);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<nlohmann::json> JSONService::GetJSONNode(std::string_view text) const {
    nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
    if (node.is_discarded()) return std::nullopt;
    return node;
}

std::optional<std::vector<nlohmann::json>> JSONService::GetJSONNodes(std::string_view text) const {
    auto node = GetJSONNode(text);
    return node ? ChildrenOf(*node) : std::nullopt;
}

std::optional<std::vector<nlohmann::json>> JSONService::GetJSONSubjects(std::string_view text) const {
    auto node = GetJSONNode(text);
    if (!node || !(node->is_object() || node->is_array()) || node->empty()) return std::nullopt;
    return ChildrenOf(*node->begin());
}

} // namespace starlume
