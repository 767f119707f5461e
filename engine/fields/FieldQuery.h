#pragma once
// Reads and writes one inspectable field of a component by name: "Component.field", where the
// component is found by its class name, a base class name or an interface name. Chains follow
// references: "BaseMarkerScript.mainCanvas>MoonCanvas.orbitSizeText".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sl {

class GameObject;
class Object;

struct FieldValue {
    bool isReference = false;
    nlohmann::json value; // plain fields; reference fields as the target's path (or null)
    Object* target = nullptr; // reference fields
    GameObject* targetObject() const;
};

struct FieldQueryResult {
    std::optional<FieldValue> field;
    std::string error; // set when the chain breaks: which component or field is missing
};

FieldQueryResult QueryField(GameObject* go, std::string_view chain);

// Writes one inspectable field: "Component.field", after a chain of references as for reading
// ("A.ref>B.field" writes B.field of what A.ref points at). A reference is written as a path,
// which `resolve` turns into the object it names.
using ObjectResolver = std::function<GameObject*(const nlohmann::json& path)>;
struct FieldWriteResult {
    bool ok = false;
    nlohmann::json value; // the field's value after the write
    std::string error; // why nothing was written: the component or field is missing, or the value refused
};
FieldWriteResult SetField(GameObject* go, std::string_view chain, const nlohmann::json& value,
                          const ObjectResolver& resolve = {});

// Path with the scene name first: "Scene Name/Root/Child".
std::string FullPath(const Object* obj);

// Every inspectable field of a component, references as paths.
nlohmann::json InspectToJson(class Component& c);

} // namespace sl
