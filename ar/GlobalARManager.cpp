#include "ar/GlobalARManager.h"

#include "ar/ARMenuManager.h"
#include "ar/AsteroidMarkerScript.h"
#include "ar/CometMarkerScript.h"
#include "ar/ExoplanetMarkerScript.h"
#include "ar/GalaxyMarkerScript.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/SatelliteMarkerScript.h"
#include "ar/Settle.h"
#include "ar/StarsMarkerScript.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {
namespace {
sl::Ref<GlobalARManager>& TheInstance() { return sl::WorldLocal<GlobalARManager, sl::Ref<GlobalARManager>>(); }

// Room for every printed card, so that the per-step lists never grow during play.
constexpr std::size_t kListCapacity = 128;
} // namespace

GlobalARManager* GlobalARManager::instance() { return TheInstance().get(); }

GlobalARManager::SceneState GlobalARManager::CurrentState() {
    GlobalARManager* m = instance();
    return m ? m->currentSceneState : SceneState::AR;
}

GlobalARManager::GlobalARManager() : sm(&tracking::TrackingKit::Instance()) {
    activeTrackables.reserve(kListCapacity);
    indieMoonActiveTrackables.reserve(kListCapacity);
    satelliteActiveTrackables.reserve(kListCapacity);
    starsActiveTrackables.reserve(kListCapacity);
    planetActiveTrackables.reserve(kListCapacity);
    asteroidActiveTrackables.reserve(kListCapacity);
    cometActiveTrackables.reserve(kListCapacity);
    galaxyActiveTrackables.reserve(kListCapacity);
    exoplanetActiveTrackables.reserve(kListCapacity);
    distanceMarkerArray.reserve(kListCapacity);
}

void GlobalARManager::Awake() {
    if (GlobalARManager* first = TheInstance().get(); first && first != this) {
        sl::log::Warn(" DUPLICATE SINGLETON");
        return;
    }
    TheInstance() = sl::Ref<GlobalARManager>(this);
}

void GlobalARManager::OnDestroy() {
    if (TheInstance().get() == this) TheInstance().reset();
}

void GlobalARManager::FixedUpdate() {
    PlanetsARManager* session = PlanetsARManager::Instance();
    if (!session) return;

    CollectTrackedCards();
    if (!activeTrackables.empty())
        if (sl::GameObject* prompt = session->arStartPrompt.get(); prompt && prompt->activeSelf())
            prompt->SetActive(false);

    // While the shell loads or unloads a scene the lists are frozen as they were: they are
    // neither cleared nor rebuilt, so no card is ever listed twice.
    if (!isSceneLoading) {
        ClearKindLists();
        BackgroundSteps(*session);
        ClassifyTrackedCards();
        if (!session->isMode2On) ChoosePanel();
    }
    if (currentSceneState == SceneState::AR) MoveSpeedSliderPanel(*session);
    prevActiveTrackablesCount = static_cast<int>(activeTrackables.size());
}

void GlobalARManager::CollectTrackedCards() {
    activeTrackables.clear();
    if (!sm) return;
    for (tracking::ImageTargetBehaviour* t : sm->AllTargets())
        if (tracking::IsFound(t->status())) activeTrackables.emplace_back(t);
}

void GlobalARManager::ClearKindLists() {
    indieMoonActiveTrackables.clear();
    satelliteActiveTrackables.clear();
    starsActiveTrackables.clear();
    planetActiveTrackables.clear();
    asteroidActiveTrackables.clear();
    cometActiveTrackables.clear();
    galaxyActiveTrackables.clear();
    exoplanetActiveTrackables.clear();
}

namespace {
float ColourAlpha(sl::GameObject* go, bool& hasColour) {
    hasColour = false;
    if (!go) return 0;
    auto* r = go->GetComponent<sl::Renderer>();
    sl::Material* m = r ? r->sharedMaterial() : nullptr;
    if (!m || !m->colors.count("_Color")) return 0;
    hasColour = true;
    return m->GetColor("_Color").a;
}

void StopTweensOf(sl::GameObject* go) {
    sl::tween::Kill(go->transform());
    if (auto* r = go->GetComponent<sl::Renderer>())
        if (sl::Material* m = r->sharedMaterial()) sl::tween::Kill(m);
}

// True when the background's alpha still has to travel toward `end`; a background within a
// colour step of it is set there instead (see Settle.h).
bool NeedsFade(sl::GameObject* go, float end) {
    bool hasColour = false;
    float alpha = ColourAlpha(go, hasColour);
    if (!hasColour || alpha == end) return false;
    if (!Settled(alpha, end, kAlphaTolerance)) return true;
    StopTweensOf(go);
    sl::Material* m = go->GetComponent<sl::Renderer>()->sharedMaterial();
    m->SetColor("_Color", m->GetColor("_Color").WithAlpha(end));
    return false;
}
} // namespace

void GlobalARManager::BackgroundSteps(PlanetsARManager& session) {
    ARMenuManager* menu = ARMenuManager::Instance();
    if (!menu) return; // the card scene has no space backgrounds to fade
    sl::GameObject* sphere = menu->spaceSphere.get();
    auto showSphere = [sphere](bool shown) {
        if (sphere) sphere->SetActive(shown);
    };
    if (!session.isMode2On) showSphere(false);

    sl::GameObject* bg = menu->spaceBG.get();
    sl::GameObject* bg2 = menu->spaceBG2.get();
    if (activeTrackables.empty()) {
        for (sl::GameObject* b : {bg, bg2})
            if (b && NeedsFade(b, 0)) {
                StopTweensOf(b);
                menu->FadeOutSpaceBG();
            }
    } else {
        int realCards = 0;
        for (auto& t : activeTrackables)
            if (auto* card = t.get();
                card && card->gameObject()->activeInHierarchy() && card->gameObject()->name() != "New Game Object")
                ++realCards;
        if (realCards > 0 && bg && NeedsFade(bg, 1)) {
            StopTweensOf(bg);
            menu->FadeInSpaceBG();
        }
        if (bg2 && NeedsFade(bg2, 1)) {
            StopTweensOf(bg2);
            menu->FadeInSpaceBG();
        }
        if (session.isMode2On && !session.isInfoOn) showSphere(true);
    }
    if (session.isMode2On && session.isInfoOn) showSphere(false);
    if (!session.isMode2On) showSphere(false);
}

void GlobalARManager::ClassifyTrackedCards() {
    for (auto& t : activeTrackables) {
        tracking::ImageTargetBehaviour* card = t.get();
        if (!card || !card->gameObject()->activeSelf()) continue;
        sl::GameObject* go = card->gameObject();
        if (auto* m = go->GetComponent<PlanetMarkerScript>()) planetActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<IndieMoonMarkerScript>()) indieMoonActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<SatelliteMarkerScript>()) satelliteActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<StarsMarkerScript>()) starsActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<AsteroidMarkerScript>()) asteroidActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<CometMarkerScript>()) cometActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<ExoplanetMarkerScript>()) exoplanetActiveTrackables.emplace_back(m);
        else if (auto* m = go->GetComponent<GalaxyMarkerScript>()) galaxyActiveTrackables.emplace_back(m);
    }
}

void GlobalARManager::FillDistanceSlots() {
    distanceMarkerArray.assign(activeTrackables.size(), MarkerRef());
    std::size_t filled = 0;
    sl::GameObject* camera = lookAtTargetCamera.get();
    sl::Vector3 from = camera ? camera->transform()->position() : sl::Vector3{};
    auto fill = [&](auto& list) {
        for (auto& ref : list) {
            auto* marker = ref.get();
            if (!marker || filled >= distanceMarkerArray.size()) continue;
            marker->dist = sl::Vector3::Distance(from, marker->transform()->position());
            distanceMarkerArray[filled++] = MarkerRef(marker);
        }
    };
    fill(planetActiveTrackables);
    fill(starsActiveTrackables);
    fill(satelliteActiveTrackables);
    fill(indieMoonActiveTrackables);
    fill(asteroidActiveTrackables);
    fill(cometActiveTrackables);
    fill(exoplanetActiveTrackables);
    fill(galaxyActiveTrackables);

    // Exchange sort over the filled slots, as the panel rule is defined: equal distances are
    // never exchanged, so the card filled first stays first among equals.
    for (std::size_t j = 0; j < filled; ++j)
        for (std::size_t k = 0; k < filled; ++k)
            if (distanceMarkerArray[j]->GetDist() < distanceMarkerArray[k]->GetDist()) {
                distanceMarkerScriptTemp = distanceMarkerArray[j];
                distanceMarkerArray[j] = distanceMarkerArray[k];
                distanceMarkerArray[k] = distanceMarkerScriptTemp;
            }
}

void GlobalARManager::ChoosePanel() {
    FillDistanceSlots();
    const std::size_t slots = distanceMarkerArray.size();
    if (slots == 0) return;
    if (slots >= 2) {
        for (std::size_t i = 0; i < slots; ++i) {
            IMarkerScript* m = distanceMarkerArray[i].get();
            if (!m) continue;
            bool keep = selectedPlanetMarker ? m == selectedPlanetMarker.get() : i == 0;
            if (!keep && m->GetCanvas()) m->DisableCanvas();
        }
    }
    closestPlanet = distanceMarkerArray[0];
    if (IMarkerScript* selected = selectedPlanetMarker.get()) {
        if (!selected->GetIsCardActive()) selectedPlanetMarker.reset();
        else if (selected->GetCanvas()) selected->EnableCanvas();
        if (slots >= 2)
            secondaryPlanet =
                selectedPlanetMarker == distanceMarkerArray[0] ? distanceMarkerArray[1] : distanceMarkerArray[0];
    } else {
        if (IMarkerScript* first = distanceMarkerArray[0].get(); first && first->GetCanvas()) first->EnableCanvas();
        selectedPlanetMarker = distanceMarkerArray[0];
        if (slots >= 2) secondaryPlanet = distanceMarkerArray[1];
    }
}

void GlobalARManager::MoveSpeedSliderPanel(PlanetsARManager& session) {
    if (static_cast<int>(activeTrackables.size()) == prevActiveTrackablesCount) return;
    sl::GameObject* panel = session.speedSliderParent.get();
    if (!panel) return;
    sl::tween::Kill(panel->transform());
    float y = planetActiveTrackables.empty() ? -630.f : -425.f;
    sl::tween::LocalMoveY(panel->transform(), y, 0.1f)->SetEase(sl::Ease::OutBack);
}

void GlobalARManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isSceneLoading, currentSceneState, loadingPanel, introBG, loadingTransitionBG, introIcon,
              lookAtTargetCamera, activeTrackables, indieMoonActiveTrackables, satelliteActiveTrackables,
              starsActiveTrackables, planetActiveTrackables, asteroidActiveTrackables, cometActiveTrackables,
              galaxyActiveTrackables, exoplanetActiveTrackables, prevActiveTrackablesCount);
    in.Reference("closestPlanet", closestPlanet.component());
    in.Reference("secondaryPlanet", secondaryPlanet.component());
    in.Reference("selectedPlanetMarker", selectedPlanetMarker.component());
    in.Field("sm", sm ? nlohmann::json("TrackingKit") : nlohmann::json());
    in.Reference("distanceMarkerScriptTemp", distanceMarkerScriptTemp.component());
    std::vector<sl::Object*> slots;
    for (auto& s : distanceMarkerArray) slots.push_back(s.component());
    in.References("distanceMarkerArray", slots);
    in.Field("mySetDelegate", static_cast<bool>(mySetDelegate));
}

} // namespace starlume
