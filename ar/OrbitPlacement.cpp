// The orbit-mode placement game: each frame the planet card nearest the Sun card is checked
// against the placement order; the right card switches on its orbit ring, a wrong one shows its
// cross and vibrates.
#include <string>

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/Settle.h"
#include "audio/UiAudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/services/Device.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

// A planet card this near the Sun card (in scene units) is checked against the order.
constexpr float kPlacementDistance = 23.f;

void ShowPlane(const sl::Ref<sl::GameObject>& plane, bool shown) {
    if (sl::GameObject* go = plane.get()) go->SetActive(shown);
}

void HidePlacementMarks(PlanetMarkerScript& card) {
    ShowPlane(card.xPlane, false);
    if (!card.isOrbitActivated) ShowPlane(card.checkPlane, false);
}

} // namespace

PlanetMarkerScript* PlanetsARManager::SunMarker() const {
    sl::GameObject* sun = sunCard.get();
    return sun ? sun->GetComponent<PlanetMarkerScript>() : nullptr;
}

void PlanetsARManager::SetBannerWidth(float width, float duration) {
    sl::GameObject* banner = orbitModeNotif.get();
    sl::RectTransform* rect = banner ? banner->rectTransform() : nullptr;
    if (!rect) return;
    sl::tween::Kill(rect);
    SizeToward(rect, {width, rect->sizeDelta().y}, duration);
}

void PlanetsARManager::OrbitModeStep() {
    orbitCards_.clear();
    if (GlobalARManager* monitor = GlobalARManager::instance())
        for (auto& ref : monitor->planetActiveTrackables)
            if (PlanetMarkerScript* card = ref.get()) orbitCards_.push_back(card);

    if (sl::GameObject* sun = sunCard.get()) {
        const sl::Vector3 centre = sun->transform()->position();
        for (PlanetMarkerScript* card : orbitCards_)
            card->dist = sl::Vector3::Distance(centre, card->transform()->position());
    }
    // Insertion sort: stable, and it allocates nothing (there are at most a few cards).
    for (std::size_t i = 1; i < orbitCards_.size(); ++i)
        for (std::size_t j = i; j > 0 && orbitCards_[j]->dist < orbitCards_[j - 1]->dist; --j)
            std::swap(orbitCards_[j], orbitCards_[j - 1]);

    if (sl::Image* instruction = sunInstruction.get()) FadeToward(instruction, 1.f, 0.3f);
    if (static_cast<int>(orbitCards_.size()) != prevCount) ApplyLightChoice();

    if (!isSunDetected) {
        SetBannerWidth(0, 0.2f);
        for (PlanetMarkerScript* card : orbitCards_) HidePlacementMarks(*card);
        return;
    }
    if (sl::GameObject* row = solarSystemRow.get(); row && row->transform()->localPosition().y == 600.f)
        sl::tween::LocalMoveY(row->transform(), 458, 0.5f);
    SetBannerWidth(-orbitNotifInitWidth, 0.1f);
    if (orbitCards_.size() < 2) return;

    for (std::size_t i = 1; i < orbitCards_.size(); ++i) HidePlacementMarks(*orbitCards_[i]);
    PlanetMarkerScript& nearest = *orbitCards_[1];
    if (sl::Transform* m = nearest.model.get()) {
        sl::tween::Kill(m);
        ScaleToward(m, 1.f, 0.2f);
    }
    if (sl::Transform* shadow = nearest.shadowPivot.get()) ScaleToward(shadow, 1.f, 0.2f);
    if (nearest.dist < kPlacementDistance && !nearest.isOrbitActivated) PlaceNearestCard(nearest);
}

void PlanetsARManager::PlaceNearestCard(PlanetMarkerScript& card) {
    // Once every planet of the order is placed there is no next planet to compare with: a card
    // that is somehow still unplaced places nothing and gets no feedback.
    if (planetOrbitsIndex < 0 || planetOrbitsIndex >= static_cast<int>(planetOrder.size())) return;
    const auto index = static_cast<std::size_t>(planetOrbitsIndex);

    if (card.gameObject()->name() == planetOrder[index]) {
        UiAudioManager::Play(2);
        card.isOrbitActivated = true;
        card.EffectPoof();
        ShowPlane(card.checkPlane, true);
        if (index < orbits.size()) ShowPlane(orbits[index], true);
        if (index < planetUIs.size())
            if (sl::GameObject* label = planetUIs[index].get()) {
                label->SetActive(true);
                label->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
                sl::tween::Scale(label->transform(), 1.f, 0.5f)->SetEase(sl::Ease::OutBounce);
            }
        if (sl::Text* line = orbitInstructions.get())
            line->text = "Track planet #" + std::to_string(planetOrbitsIndex + 2);
        ++planetOrbitsIndex;
        if (planetOrbitsIndex >= static_cast<int>(planetOrder.size()))
            if (sl::Text* line = orbitInstructions.get()) line->text.clear();
        return;
    }

    ShowPlane(card.xPlane, true);
    if (isVibrating) return;
    UiAudioManager::Play(3);
    sl::Device::Shared().vibration.Vibrate({0, 100, 200, 300, 400}, -1);
    isVibrating = true;
    vibratingTimer = 0;
    if (sl::GameObject* cross = card.xPlane.get())
        if (auto* r = cross->GetComponent<sl::Renderer>(); r && !r->sharedMaterials.empty())
            sl::tween::Fade(r->material(), 0.f, "_TintColor", 0.2f)->SetLoops(4, sl::LoopType::Yoyo);
}

} // namespace starlume
