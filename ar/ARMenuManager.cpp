#include "ar/ARMenuManager.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {
sl::Ref<ARMenuManager>& TheInstance() { return sl::WorldLocal<ARMenuManager, sl::Ref<ARMenuManager>>(); }

void FadeColour(sl::GameObject* go, float alpha) {
    if (!go) return;
    auto* r = go->GetComponent<sl::Renderer>();
    sl::Material* m = r ? r->sharedMaterial() : nullptr;
    if (m && m->colors.count("_Color")) sl::tween::Fade(m, alpha, "_Color", 1.f);
}
} // namespace

ARMenuManager* ARMenuManager::Instance() { return TheInstance().get(); }

void ARMenuManager::Awake() { TheInstance() = sl::Ref<ARMenuManager>(this); }

void ARMenuManager::OnDestroy() {
    if (TheInstance().get() == this) TheInstance().reset();
}

void ARMenuManager::Update() {
    PlanetsARManager* session = PlanetsARManager::Instance();
    if (!session || GlobalARManager::CurrentState() != GlobalARManager::SceneState::AR) return;
    sl::GameObject* sun = session->sunCard.get();
    sl::GameObject* sphere = spaceSphere.get();
    if (!sun || !sphere) return;
    if (session->isMode2On && !session->isInfoOn) {
        sphere->transform()->SetRotation(sun->transform()->rotation());
        sphere->transform()->SetPosition(sun->transform()->position());
    }
}

void ARMenuManager::FadeTo(float alpha) {
    FadeColour(spaceBG.get(), alpha);
    FadeColour(spaceBG2.get(), alpha);
}

void ARMenuManager::FadeInSpaceBG() { FadeTo(1); }
void ARMenuManager::FadeOutSpaceBG() { FadeTo(0); }

void ARMenuManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, ArBlocker, rightMenuParent, spaceBG, spaceBG2, spaceSphere, sceneState, planetParent, generalARParent,
              moonButtons, planetButtons);
    in.Field("OnRefreshPlanetTrackers", OnRefreshPlanetTrackers.Count());
}

} // namespace starlume
