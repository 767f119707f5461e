#pragma once
// Reads one inspectable field of a component by name: "Component.field", where the component is
// found by its class name or a base class name. Chains follow references:
// "BaseMarkerScript.mainCanvas>MoonCanvas.orbitSizeText".
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

class GameObject;
class Object;

struct FieldValue {
    bool isReference = false;
    nlohmann::json value;     // plain fields; reference fields as the target's path (or null)
    Object* target = nullptr; // reference fields
    GameObject* targetObject() const;
};

struct FieldQueryResult {
    std::optional<FieldValue> field;
    std::string error; // set when the chain breaks: which component or field is missing
};

FieldQueryResult QueryField(GameObject* go, std::string_view chain);

// Path with the scene name first: "Scene Name/Root/Child".
std::string FullPath(const Object* obj);

// Every inspectable field of a component, references as paths.
nlohmann::json InspectToJson(class Component& c);

} // namespace sl
