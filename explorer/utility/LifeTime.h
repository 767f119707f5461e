#pragma once
// Life-time components. Destroyer removes its object at start-up. DontDestroy marks an object
// that lives for the whole run (it stands in the menu scene, which stays loaded): the first one of
// a name is kept and a copy that a later load brings is removed, so that there is only ever one.
// imageRotator has no behaviour of its own. Singleton<T> finds or makes the one T of the run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/world/World.h"

namespace starlume {

class Destroyer : public sl::Behaviour {
    SL_COMPONENT(Destroyer, sl::Behaviour)
public:
    void Start() override { sl::Destroy(gameObject()); }
};

class DontDestroy : public sl::Behaviour {
    SL_COMPONENT(DontDestroy, sl::Behaviour)
public:
    void Awake() override;
    void OnDestroy() override;
    // Whether this is the kept object of its name.
    bool IsKept() const { return kept_; }
    void Inspect(sl::Inspector& in) override;

private:
    bool kept_ = false;
};

class imageRotator : public sl::Behaviour {
    SL_COMPONENT(imageRotator, sl::Behaviour)
};

// The one T of the loaded scenes, or one made on a new root object named after T in the active
// scene when there is none.
template <class T> T* Singleton() {
    sl::SceneManager& scenes = sl::World::Get().scenes();
    if (T* found = scenes.template FindObjectOfType<T>(true)) return found;
    sl::Scene* scene = scenes.activeScene();
    if (!scene) return nullptr;
    return sl::GameObject::CreateIn(*scene, std::string(T::kTypeName), nullptr)->template AddComponent<T>();
}

} // namespace starlume
