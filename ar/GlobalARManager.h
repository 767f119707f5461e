#pragma once
// The card monitor and scene-state holder of the menu scene. It holds the scene state that the
// mode switch writes and card mode reads, and once per physics step while a card scene runs it
// takes stock of the tracked cards: one list per body kind, the space background fades, and the
// choice of the one card whose stats panel is shown.
#include <cstdint>
#include <functional>
#include <vector>

#include "ar/MarkerRef.h"
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

namespace tracking {
class TrackingKit;
class ImageTargetBehaviour;
} // namespace tracking

class PlanetMarkerScript;
class IndieMoonMarkerScript;
class SatelliteMarkerScript;
class StarsMarkerScript;
class AsteroidMarkerScript;
class CometMarkerScript;
class GalaxyMarkerScript;
class ExoplanetMarkerScript;
class PlanetsARManager;

class GlobalARManager : public sl::Behaviour {
    SL_COMPONENT(GlobalARManager, sl::Behaviour)
public:
    enum class SceneState : std::int32_t { AR = 0, VR = 1, Mixed = 2, NonAR = 3, NoTrackerAR = 4 };

    // The first manager to wake.
    static GlobalARManager* instance();
    // The scene state, AR when no manager exists.
    static SceneState CurrentState();

    bool isSceneLoading = false;
    SceneState currentSceneState = SceneState::AR;
    sl::Ref<sl::GameObject> loadingPanel, introBG, loadingTransitionBG, introIcon;
    MarkerRef closestPlanet;
    MarkerRef secondaryPlanet;
    // The card whose panel is shown; a tap on a card sets it too.
    MarkerRef selectedPlanetMarker;
    tracking::TrackingKit* sm = nullptr;
    // The AR camera: distances are measured from it.
    sl::Ref<sl::GameObject> lookAtTargetCamera;
    std::vector<sl::Ref<tracking::ImageTargetBehaviour>> activeTrackables;
    std::vector<sl::Ref<IndieMoonMarkerScript>> indieMoonActiveTrackables;
    std::vector<sl::Ref<SatelliteMarkerScript>> satelliteActiveTrackables;
    std::vector<sl::Ref<StarsMarkerScript>> starsActiveTrackables;
    std::vector<sl::Ref<PlanetMarkerScript>> planetActiveTrackables;
    std::vector<sl::Ref<AsteroidMarkerScript>> asteroidActiveTrackables;
    std::vector<sl::Ref<CometMarkerScript>> cometActiveTrackables;
    std::vector<sl::Ref<GalaxyMarkerScript>> galaxyActiveTrackables;
    std::vector<sl::Ref<ExoplanetMarkerScript>> exoplanetActiveTrackables;
    MarkerRef distanceMarkerScriptTemp;
    // Tracked markers, nearest first; empty slots at the end.
    std::vector<MarkerRef> distanceMarkerArray;
    int prevActiveTrackablesCount = 0;
    std::function<void()> mySetDelegate; // kept for the scenes; not called

    GlobalARManager();
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void CollectTrackedCards();
    void ClearKindLists();
    void BackgroundSteps(PlanetsARManager& session);
    void ClassifyTrackedCards();
    void ChoosePanel();
    void FillDistanceSlots();
    void MoveSpeedSliderPanel(PlanetsARManager& session);
};

} // namespace starlume
