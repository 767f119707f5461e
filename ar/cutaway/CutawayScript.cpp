#include "ar/cutaway/CutawayScript.h"

#include <algorithm>
#include <cmath>

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/cutaway/BloopArrayScript.h"
#include "ar/cutaway/InteriorButtonsGroup.h"
#include "ar/cutaway/LayerSteps.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

template <class T> T* At(const std::vector<sl::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void Show(const sl::Ref<sl::GameObject>& go, bool shown) {
    if (sl::GameObject* g = go.get()) g->SetActive(shown);
}

bool InOrbitMode() {
    PlanetsARManager* m = PlanetsARManager::Instance();
    return m && m->isMode2On;
}

// Without a session manager (the explorer) the cutaway behaves as with the info layer on.
bool InfoLayerOn() {
    PlanetsARManager* m = PlanetsARManager::Instance();
    return !m || m->isInfoOn;
}

void SlidePlane(sl::Transform* plane, float z, float duration) {
    if (!plane) return;
    sl::tween::Kill(plane);
    const sl::Vector3 p = plane->localPosition();
    sl::tween::LocalMove(plane, {p.x, p.y, z}, duration)->SetEase(sl::Ease::Linear);
}

void SetPlaneZ(sl::Transform* plane, float z) {
    if (!plane) return;
    sl::tween::Kill(plane);
    const sl::Vector3 p = plane->localPosition();
    plane->SetLocalPosition({p.x, p.y, z});
}

} // namespace

void CutawayScript::Awake() {
    planetMarkerScript = GetComponent<PlanetMarkerScript>();
    if (gameObject()->name() == "Sun") d = 1;
}

void CutawayScript::Start() {
    if (sl::GameObject* info = interiorInfo.get()) info->SetActive(true); // its legend wakes and records its colours

    interiorTexturesInitScales.assign(interiorTextures.size(), sl::Vector3{});
    interiorTextureScaleDist.assign(interiorTextures.size(), 0.f);
    for (std::size_t i = 0; i < interiorTextures.size(); ++i) {
        sl::GameObject* picture = interiorTextures[i].get();
        if (!picture) continue;
        interiorTexturesInitScales[i] = picture->transform()->localScale();
        picture->transform()->SetLocalScale({scaleInit, scaleInit, scaleInit});
        if (sl::CrossSection* layer = At(layerObjects, static_cast<int>(i)))
            interiorTextureScaleDist[i] = layer->transform()->localScale().x / 100.f;
    }
    if (!interiorTextureScaleDist.empty()) interiorTextureScaleDist[0] = 0;

    Show(cutAwayMain, false);
    Show(cutAwayModels, false);
    if (sl::GameObject* info = interiorInfo.get()) {
        bloopScript = info->GetComponent<BloopArrayScript>();
        if (BloopArrayScript* legend = bloopScript.get()) legend->cas = this;
    }
    cutaway::StaggerLayers(layerObjects);

    const auto n = static_cast<std::size_t>(std::max(layers, 0));
    if (layerObjects.size() < n || outerPlane.size() + 1 < n || innerPlane.size() + 1 < n ||
        (!interiorTextures.empty() && interiorTextures.size() < n))
        sl::log::Warn("cutaway of {}: {} layers, but {} layer objects, {} outer and {} inner planes, {} pictures; "
                      "the missing ones are left out",
                      gameObject()->name(), layers, layerObjects.size(), outerPlane.size(), innerPlane.size(),
                      interiorTextures.size());
    StartRoutine("IELateStart", IELateStart());
}

sl::Routine CutawayScript::IELateStart() {
    co_await sl::NextFrame();
    Show(interiorInfo, false);
}

void CutawayScript::OnEnable() {
    taps_ = sl::Service<sl::Gestures>().onFingerTap.Connect([this](const sl::Finger& f) { FingerTap(f); });
}

void CutawayScript::OnDisable() {
    taps_.Disconnect();
    // The card went inactive (a scene switch, a restart): its routines died with it, so the
    // cutaway is put back closed rather than left half open and locked.
    if (!gameObject()->IsPendingDestroy()) SnapClosed();
}

int CutawayScript::LayerCount() const { return std::clamp(layers, 0, static_cast<int>(layerObjects.size())); }

void CutawayScript::FingerTap(const sl::Finger& finger) {
    if (finger.isOverGui) return;
    sl::Camera* camera = sl::Camera::main();
    if (!camera) return;
    sl::RaycastHit hit;
    if (!sl::physics::Raycast(camera->ScreenPointToRay(finger.startScreenPosition), hit) || !hit.collider) return;
    const std::string& hitName = hit.collider->gameObject()->name();
    const std::string_view prefix = kColliderPrefix;
    if (!hitName.starts_with(prefix) || std::string_view(hitName).substr(prefix.size()) != gameObject()->name()) return;
    if (GlobalARManager* monitor = GlobalARManager::instance())
        if (PlanetMarkerScript* marker = planetMarkerScript.get()) monitor->selectedPlanetMarker = MarkerRef(marker);
    OnActiveInterior();
    isTapped = true;
}

void CutawayScript::OnActiveInterior() {
    if (!isTapped || isAnimating) return;
    if (isOpen) OnCutAwayOff();
    else OnCutAway();
}

void CutawayScript::FixedUpdate() {
    if (!isTapped) return;
    tapTimer += sl::Service<sl::Time>().fixedDeltaTime;
    if (tapTimer >= tapInterval) {
        tapTimer = 0;
        isTapped = false;
    }
}

void CutawayScript::OnCutAway() {
    // Only from the closed, idle state: a close still running (its flag cleared by a mode reset)
    // must finish first, or the two sequences would share planeIndex.
    const bool idle = !isAnimating && !IsRoutineRunning("IENextLayer") && !IsRoutineRunning("IEReverseLayer");
    if (InOrbitMode() || isOpen || !idle || LayerCount() < 1) return;
    isProjectorActive = true;
    Show(planetText, false);
    for (auto& plane : outerPlane) SetPlaneZ(plane.get(), -d);
    halfPoint = 0;
    planeIndex = 0;
    isAnimating = true;
    isOpen = true;
    AnimateCutAway();
    Show(mainModels, false);
    Show(cutAwayModels, true);
    Show(cutAwayMain, true);
}

void CutawayScript::SetGridProjector(bool shown) {
    if (PlanetMarkerScript* marker = planetMarkerScript.get()) Show(marker->gridProjector, shown);
}

void CutawayScript::AnimateCutAway() {
    if (PlanetMarkerScript* marker = planetMarkerScript.get()) {
        for (sl::Transform* t : {marker->model.get(), marker->shadowPivot.get()})
            if (t) {
                sl::tween::Kill(t);
                sl::tween::Scale(t, 1.f, 0.3f);
            }
        SetGridProjector(true);
    }
    SlidePlane(At(outerPlane, planeIndex), halfPoint, slideSpeed);
    cutaway::CutFromLayer(layerObjects, innerPlane, outerPlane, planeIndex, LayerCount());
    StartRoutine("IENextLayer", IENextLayer());
}

float CutawayScript::PictureShare(int layer, float depth) const {
    const auto i = static_cast<std::size_t>(std::max(layer, 0));
    const float distance = i < interiorTextureScaleDist.size() ? interiorTextureScaleDist[i] : 0.f;
    return cutaway::PictureShare(layer, distance, depth, d);
}

sl::Routine CutawayScript::IENextLayer() {
    if (InOrbitMode()) {
        // Orbit mode came on during the opening: its reset normally closes the cutaway; if
        // nothing did, it must not stay half open and locked.
        SnapClosed();
        co_return;
    }
    const int layer = planeIndex;
    if (interiorTextures.empty()) {
        co_await sl::WaitSeconds(slideSpeed);
    } else if (sl::GameObject* picture = At(interiorTextures, layer)) {
        const float share = PictureShare(layer, halfPoint + kLayerStep);
        co_await sl::WaitSeconds(slideSpeed * (1 - share));
        const auto i = static_cast<std::size_t>(layer);
        const sl::Vector3 scale = i < interiorTexturesInitScales.size() ? interiorTexturesInitScales[i] : sl::Vector3{};
        sl::tween::Kill(picture->transform());
        sl::tween::Scale(picture->transform(), scale, slideSpeed * share)->SetEase(sl::Ease::OutCirc);
        co_await sl::WaitSeconds(slideSpeed * share);
    }
    planeIndex += 1;
    halfPoint -= kLayerStep;
    if (planeIndex < LayerCount() - 1) {
        AnimateCutAway();
        co_return;
    }
    isAnimating = false;
    Show(interiorInfo, true);
    if (InfoLayerOn()) GetDefaultInterior();
}

void CutawayScript::GetDefaultInterior() {
    Show(interiorPointers, true);
    sl::GameObject* info = interiorInfo.get();
    if (!info) return;
    if (auto* buttons = info->GetComponent<InteriorButtonsGroup>()) buttons->ChangeButtonColorDefault();
    if (BloopArrayScript* legend = bloopScript.get()) legend->OnclickButton(0);
}

void CutawayScript::RevertColors() {
    if (BloopArrayScript* legend = bloopScript.get()) legend->RevertColors();
}

void CutawayScript::OnCutAwayOff() {
    if (!isOpen || isAnimating) return;
    if (IsRoutineRunning("IENextLayer")) {
        // A close forced in the middle of an opening (a mode reset clears isAnimating first): the
        // opening stops where it is, and the layer it was cutting closes with the others.
        StopRoutine("IENextLayer");
        if (sl::Transform* outer = At(outerPlane, planeIndex)) sl::tween::Kill(outer);
        if (sl::GameObject* picture = At(interiorTextures, planeIndex)) sl::tween::Kill(picture->transform());
        planeIndex = std::min(planeIndex + 1, std::max(LayerCount() - 1, 1));
    }
    RevertColors();
    Show(interiorInfo, false);
    Show(interiorPointers, false);
    isAnimating = true;
    isOpen = false;
    ReverseAnimate();
}

void CutawayScript::ReverseAnimate() {
    const int layer = planeIndex - 1;
    if (!interiorTextures.empty())
        if (sl::GameObject* picture = At(interiorTextures, layer)) {
            const auto i = static_cast<std::size_t>(layer);
            const float distance = i < interiorTextureScaleDist.size() ? interiorTextureScaleDist[i] : 0.f;
            const float share =
                planeIndex == 1 || std::fabs(d) < 1e-6f ? 1.f : std::clamp(std::fabs(distance / d), 0.f, 1.f);
            sl::tween::Kill(picture->transform());
            sl::tween::Scale(picture->transform(), 0.f, slideSpeed * share)->SetEase(sl::Ease::InCirc);
        }
    SlidePlane(At(outerPlane, layer), -d, slideSpeed);
    if (sl::CrossSection* own = At(layerObjects, planeIndex))
        if (sl::Transform* inner = At(innerPlane, layer)) own->plane = inner->gameObject();
    StartRoutine("IEReverseLayer", IEReverseLayer());
}

sl::Routine CutawayScript::IEReverseLayer() {
    co_await sl::WaitSeconds(slideSpeed);
    planeIndex -= 1;
    if (planeIndex > 0) {
        ReverseAnimate();
        co_return;
    }
    planeIndex = 0;
    ShowClosedModel();
    isAnimating = false;
    Show(planetText, true);
    if (PlanetsARManager* manager = PlanetsARManager::Instance()) manager->Resize();
    isProjectorActive = false;
    SetGridProjector(false);
}

void CutawayScript::ShowClosedModel() {
    Show(mainModels, true);
    Show(cutAwayModels, false);
    Show(cutAwayMain, false);
}

void CutawayScript::SnapClosed() {
    StopRoutine("IENextLayer");
    StopRoutine("IEReverseLayer");
    for (auto& plane : outerPlane) SetPlaneZ(plane.get(), -d);
    for (auto& picture : interiorTextures)
        if (sl::GameObject* p = picture.get()) {
            sl::tween::Kill(p->transform());
            p->transform()->SetLocalScale({scaleInit, scaleInit, scaleInit});
        }
    const bool wasShown = isOpen || isAnimating || planeIndex != 0;
    planeIndex = 0;
    halfPoint = 0;
    isOpen = false;
    isAnimating = false;
    isProjectorActive = false;
    isTapped = false;
    tapTimer = 0;
    if (!wasShown) return;
    RevertColors();
    Show(interiorInfo, false);
    Show(interiorPointers, false);
    ShowClosedModel();
    Show(planetText, true);
    SetGridProjector(false);
}

void CutawayScript::FadeIn(sl::GameObject* sprite) {
    if (auto* s = sprite ? sprite->GetComponent<sl::SpriteRenderer>() : nullptr) sl::tween::Fade(s, 0.25f, 0.4f);
}

void CutawayScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, interiorPointers, isProjectorActive, scaleInit, bloopScript, inSpeed, outSpeed, planetText, isOpen,
              innerPlane, outerPlane, layerObjects, isAnimating, layers, planeIndex, slideSpeed, mainModels,
              cutAwayMain, cutAwayModels, interiorTextures, interiorTexturesInitScales, interiorTextureScaleDist,
              halfPoint, interiorInfo, tapInterval, tapTimer, isTapped, d, planetMarkerScript);
}

} // namespace starlume
