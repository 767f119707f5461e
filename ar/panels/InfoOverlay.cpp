#include "ar/panels/InfoOverlay.h"

#include "ar/CardSceneLinks.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

namespace {
sl::Ref<InfoOverlay>& TheInstance() { return sl::WorldLocal<InfoOverlay, sl::Ref<InfoOverlay>>(); }

void ShowViewerCamera(bool shown) {
    if (!tracking::TrackingKit::Instance().arCamera) return;
    if (auto* vr = CardSceneLinks::Shared().vrCameraObject.get()) vr->SetActive(shown);
}
} // namespace

InfoOverlay* InfoOverlay::Instance() { return TheInstance().get(); }

const InfoOverlay::PageKind InfoOverlay::kPageKinds[8] = {
    {&InfoOverlay::satellitesParent, &InfoOverlay::satelliteObjects, "Satellites"},
    {&InfoOverlay::moonsParent, &InfoOverlay::moonObjects, "Moons"},
    {&InfoOverlay::planetsParent, &InfoOverlay::planetObjects, "Planets"},
    {&InfoOverlay::starsParent, &InfoOverlay::starObjects, "Stars"},
    {&InfoOverlay::cometParent, &InfoOverlay::cometObjects, "Comets"},
    {&InfoOverlay::asteroidParent, &InfoOverlay::asteroidObjects, "Asteroids"},
    {&InfoOverlay::galaxyParent, &InfoOverlay::galaxyObjects, "Galaxies"},
    {&InfoOverlay::exoplanetParent, &InfoOverlay::exoplanetObjects, "Exoplanets"},
};

void InfoOverlay::Awake() {
    if (TheInstance() && TheInstance().get() != this) {
        sl::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
    pageRequests_ = PlanetMarkerScript::OverlayPageRequested().Connect([this](int i) { SetInfoOverlayPlanets(i); });
}

void InfoOverlay::Start() { SetShown(false); }

void InfoOverlay::OnDestroy() {
    pageRequests_.Disconnect();
    if (TheInstance().get() == this) TheInstance() = nullptr;
}

// The overlay's own object carries the overlay; a canvas group, if any, follows the show rule.
void InfoOverlay::SetShown(bool shown) {
    if (auto* group = gameObject()->GetComponent<sl::CanvasGroup>()) {
        if (shown) sl::ui::Show(group);
        else sl::ui::Hide(group);
    }
    if (auto* canvas = gameObject()->GetComponent<sl::Canvas>()) canvas->SetEnabled(shown);
}

bool InfoOverlay::IsOpen() const {
    auto* canvas = gameObject()->GetComponent<sl::Canvas>();
    return canvas && canvas->enabled();
}

void InfoOverlay::DisableObjects(const std::vector<sl::Ref<sl::GameObject>>& goArray) {
    for (const auto& go : goArray)
        if (go) go->SetActive(false);
}

void InfoOverlay::BuildPages() {
    if (sl::Scene* scene = gameObject()->scene()) scene->BuildDeferred();
}

void InfoOverlay::OpenInfoOverlay() {
    BuildPages();
    SetShown(true);
    if (auto* bar = TrackerAudioPlayer::instance()) bar->Stop();
    ShowViewerCamera(false);
    for (const PageKind& kind : kPageKinds)
        if (sl::GameObject* parent = (this->*kind.parent).get()) parent->SetActive(false);
    for (const PageKind& kind : kPageKinds) DisableObjects(this->*kind.pages);
}

void InfoOverlay::SetInfoOverlay(sl::GameObject* parent, sl::GameObject* page) {
    OpenInfoOverlay();
    if (parent) parent->SetActive(true);
    if (page) page->SetActive(true);
    UiAudioManager::Play(4);
    if (sceneSelectionCanvas) sceneSelectionCanvas->SetActive(false);
}

void InfoOverlay::CloseInfoOverlay() {
    ShowViewerCamera(true);
    SetShown(false);
    UiAudioManager::Play(7);
    if (sceneSelectionCanvas) sceneSelectionCanvas->SetActive(true);
}

// An index outside the list is a caller's mistake; it opens the overlay on the kind's parent
// alone and says so, rather than reading past the list.
sl::GameObject* InfoOverlay::PageAt(const std::vector<sl::Ref<sl::GameObject>>& pages, int indexNum) {
    BuildPages();
    if (indexNum < 0 || static_cast<std::size_t>(indexNum) >= pages.size()) {
        sl::log::Warn("info overlay: no page {}", indexNum);
        return nullptr;
    }
    return pages[static_cast<std::size_t>(indexNum)].get();
}

void InfoOverlay::SetInfoOverlayPlanets(int i) { SetInfoOverlay(planetsParent.get(), PageAt(planetObjects, i)); }
void InfoOverlay::SetInfoOverlayStars(int i) { SetInfoOverlay(starsParent.get(), PageAt(starObjects, i)); }
void InfoOverlay::SetInfoOverlayMoons(int i) { SetInfoOverlay(moonsParent.get(), PageAt(moonObjects, i)); }
void InfoOverlay::SetInfoOverlaySatellites(int i) {
    SetInfoOverlay(satellitesParent.get(), PageAt(satelliteObjects, i));
}
void InfoOverlay::SetInfoOverlayAsteroids(int i) { SetInfoOverlay(asteroidParent.get(), PageAt(asteroidObjects, i)); }
void InfoOverlay::SetInfoOverlayComets(int i) { SetInfoOverlay(cometParent.get(), PageAt(cometObjects, i)); }
void InfoOverlay::SetInfoOverlayGalaxies(int i) { SetInfoOverlay(galaxyParent.get(), PageAt(galaxyObjects, i)); }
void InfoOverlay::SetInfoOverlayExoplanet(int i) { SetInfoOverlay(exoplanetParent.get(), PageAt(exoplanetObjects, i)); }

void InfoOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, satellitesParent, moonsParent, planetsParent, starsParent, cometParent, asteroidParent, galaxyParent,
              exoplanetParent, sceneSelectionCanvas, titleText, bodyText, planetObjects, moonObjects, satelliteObjects,
              starObjects, cometObjects, asteroidObjects, galaxyObjects, exoplanetObjects);
    in.Value("isOpen", IsOpen());
}

} // namespace starlume
