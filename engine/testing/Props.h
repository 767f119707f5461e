#pragma once
// The props that scripts read from an object: active, activeSelf, text, color, alpha,
// interactable, value, isOn, fill, position, localPosition, localScale, localEuler,
// rendererEnabled, colliderEnabled, audioPlaying, audioClip, audioTime, audioVolume.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace sl {

class GameObject;

struct PropResult {
    std::optional<nlohmann::json> value;
    std::string error;
};

PropResult GetProp(GameObject* go, std::string_view prop);
const char* const* PropNames();

// Where a pointer acts on an object: its rectangle's centre for UI, its screen position for 3D.
std::optional<Vector2> ScreenPointOf(GameObject* go);

// Every loaded scene with its hierarchy, components and inspectable fields.
nlohmann::json DumpScenes();

// Values equal as scripts compare them: numbers within 1e-3, arrays and objects element-wise.
bool ScriptValuesEqual(const nlohmann::json& a, const nlohmann::json& b);

} // namespace sl
