#pragma once
// The small JSON helper scenes and managers parse text with: a node, a node's children (each
// re-parsed from its own text), the children of the first child, and typed objects filled from
// the keys equal to their property names in lower case. Text that does not parse gives nothing.
//
//   struct Clue { std::string Title; std::int32_t Round = 0;
//                 static constexpr auto kProperties = std::tuple{
//                     JSONService::Property{"Title", &Clue::Title}, JSONService::Property{"Round", &Clue::Round}}; };
//   std::vector<Clue> clues = JSONService::instance().GetObjects<Clue>(text);   // from "title", "round"
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace starlume {

class JSONService : public sl::Behaviour {
    SL_COMPONENT(JSONService, sl::Behaviour)
public:
    // The current world's helper; made on first use on a new object named "JSONService".
    static JSONService& instance();

    template <typename T, typename Member> struct Property {
        std::string_view name;
        Member T::*member;
    };

    std::optional<nlohmann::json> GetJSONNode(std::string_view text) const;
    // Each child of the parsed text; none when it does not parse or has no children.
    std::optional<std::vector<nlohmann::json>> GetJSONNodes(std::string_view text) const;
    // The same over the children of the first child.
    std::optional<std::vector<nlohmann::json>> GetJSONSubjects(std::string_view text) const;
    template <typename T> std::vector<T> GetObjects(std::string_view text) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static std::string Lowered(std::string_view name);
    template <typename Value> static void Assign(const nlohmann::json& from, Value& into);
};

template <typename Value> void JSONService::Assign(const nlohmann::json& from, Value& into) {
    if constexpr (std::is_same_v<Value, std::int32_t>) {
        if (from.is_number_integer()) into = from.get<std::int32_t>();
        else if (from.is_string())
            into = static_cast<std::int32_t>(std::strtol(from.get<std::string>().c_str(), nullptr, 10));
    } else if constexpr (std::is_floating_point_v<Value>) {
        if (from.is_number()) into = from.get<Value>();
        else if (from.is_string()) into = static_cast<Value>(std::strtod(from.get<std::string>().c_str(), nullptr));
    } else {
        into = from.is_string() ? from.get<std::string>() : from.dump();
    }
}

template <typename T> std::vector<T> JSONService::GetObjects(std::string_view text) const {
    std::vector<T> out;
    auto root = GetJSONNode(text);
    if (!root || !root->is_array()) return out;
    for (const nlohmann::json& element : *root) {
        T object{};
        if (element.is_object())
            std::apply(
                [&](const auto&... property) {
                    (
                        [&] {
                            auto found = element.find(Lowered(property.name));
                            if (found != element.end()) Assign(*found, object.*(property.member));
                        }(),
                        ...);
                },
                T::kProperties);
        out.push_back(std::move(object));
    }
    return out;
}

} // namespace starlume
