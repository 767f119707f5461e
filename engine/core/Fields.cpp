#include "engine/core/Fields.h"

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"

namespace sl {

std::vector<std::string_view> SplitFieldNames(std::string_view names) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        std::string_view part =
            names.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        out.push_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Value types from JSON

namespace {

// Between `minimum` and `count` finite numbers from a JSON array, into `out`.
bool Numbers(const nlohmann::json& j, float* out, std::size_t count, std::size_t minimum, std::string& why) {
    if (!j.is_array() || j.size() < minimum || j.size() > count) {
        why = minimum == count
                  ? "must be a list of " + std::to_string(count) + " numbers"
                  : "must be a list of " + std::to_string(minimum) + " to " + std::to_string(count) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) {
            why = "must hold finite numbers";
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace

bool FromJson(const nlohmann::json& j, Vector2& v, std::string& why) {
    float n[2];
    if (!Numbers(j, n, 2, 2, why)) return false;
    v = {n[0], n[1]};
    return true;
}

bool FromJson(const nlohmann::json& j, Vector3& v, std::string& why) {
    float n[3];
    if (!Numbers(j, n, 3, 3, why)) return false;
    v = {n[0], n[1], n[2]};
    return true;
}

bool FromJson(const nlohmann::json& j, Vector4& v, std::string& why) {
    float n[4];
    if (!Numbers(j, n, 4, 4, why)) return false;
    v = {n[0], n[1], n[2], n[3]};
    return true;
}

bool FromJson(const nlohmann::json& j, Quaternion& q, std::string& why) {
    Vector3 euler;
    if (!FromJson(j, euler, why)) {
        why = "must be Euler angles [x, y, z] in degrees";
        return false;
    }
    q = Quaternion::Euler(euler);
    return true;
}

bool FromJson(const nlohmann::json& j, Color& c, std::string& why) {
    float n[4] = {1, 1, 1, 1};
    if (!Numbers(j, n, 4, 3, why)) return false; // alpha may be left out
    c = {n[0], n[1], n[2], n[3]};
    return true;
}

bool FromJson(const nlohmann::json& j, Color32& c, std::string& why) {
    float n[4] = {255, 255, 255, 255};
    if (!Numbers(j, n, 4, 3, why)) return false;
    c = {n[0], n[1], n[2], n[3]};
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reference targets

Transform* detail::TransformOf(GameObject* go) { return go ? go->transform() : nullptr; }

Component* detail::FirstComponentWhere(GameObject* go, bool (*wanted)(const Component*)) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (!c->IsPendingDestroy() && wanted(c.get())) return c.get();
    return nullptr;
}

} // namespace sl
