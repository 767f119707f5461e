#include "ar/SunOrbitManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

void Hide(const std::vector<sl::Ref<sl::GameObject>>& group) {
    for (auto& ref : group)
        if (sl::GameObject* go = ref.get()) go->SetActive(false);
}

// Shown at full size with a short punch; `stopTweens` first stops what the object was doing.
void Pop(const std::vector<sl::Ref<sl::GameObject>>& group, bool stopTweens) {
    for (auto& ref : group) {
        sl::GameObject* go = ref.get();
        if (!go) continue;
        go->SetActive(true);
        if (stopTweens) sl::tween::Kill(go->transform());
        go->transform()->SetLocalScale({1, 1, 1});
        sl::tween::PunchScale(go->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1);
    }
}

} // namespace

void SunOrbitManager::ShowRevObjects() {
    Pop(revolutionObjects, true);
    Hide(rotationObjects);
    Hide(distanceObjects);
}

void SunOrbitManager::ShowRotObjects() {
    Hide(revolutionObjects);
    Pop(rotationObjects, false);
    Hide(distanceObjects);
}

void SunOrbitManager::ShowDistOBjects() {
    Hide(revolutionObjects);
    Hide(rotationObjects);
    Pop(distanceObjects, true);
}

void SunOrbitManager::HideAll() {
    Hide(revolutionObjects);
    Hide(rotationObjects);
    Hide(distanceObjects);
}

void SunOrbitManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, revolutionObjects, rotationObjects, distanceObjects);
}

} // namespace starlume
