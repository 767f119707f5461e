#pragma once
// The full-screen info overlay: one page per body under eight page parents, one per kind. It is
// either closed (hidden, scene selection shown) or open on exactly one page. Opening stops the
// card narration and hides the viewer camera so the AR view behind stops rendering. The pages may
// be a deferred part of the overlay's scene (see sl::Scene::Defer): opening builds them first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class InfoOverlay : public sl::Behaviour {
    SL_COMPONENT(InfoOverlay, sl::Behaviour)
public:
    // The first overlay to wake; a later one destroys its own object.
    static InfoOverlay* Instance();

    using Pages = std::vector<sl::Ref<sl::GameObject>>;
    sl::Ref<sl::GameObject> satellitesParent, moonsParent, planetsParent, starsParent, cometParent, asteroidParent,
        galaxyParent, exoplanetParent;
    sl::Ref<sl::GameObject> sceneSelectionCanvas;
    sl::Ref<sl::Text> titleText, bodyText;
    Pages planetObjects, moonObjects, satelliteObjects, starObjects, cometObjects, asteroidObjects, galaxyObjects,
        exoplanetObjects;

    // The overlay's kinds of page: the parent of their pages (and that object's name in the
    // scenes) and their list, by the markers' indexNum.
    struct PageKind {
        sl::Ref<sl::GameObject> InfoOverlay::*parent;
        Pages InfoOverlay::*pages;
        const char* parentName;
    };
    static const PageKind kPageKinds[8];

    void SetInfoOverlayPlanets(int indexNum);
    void SetInfoOverlayStars(int indexNum);
    void SetInfoOverlayMoons(int indexNum);
    void SetInfoOverlaySatellites(int indexNum);
    void SetInfoOverlayAsteroids(int indexNum);
    void SetInfoOverlayComets(int indexNum);
    void SetInfoOverlayGalaxies(int indexNum);
    void SetInfoOverlayExoplanet(int indexNum);
    void SetInfoOverlay(sl::GameObject* parent, sl::GameObject* page);
    void OpenInfoOverlay();
    void CloseInfoOverlay();
    static void DisableObjects(const std::vector<sl::Ref<sl::GameObject>>& goArray);

    bool IsOpen() const;
    // Builds the pages now if the scene defers them (they are built once, on first demand).
    void BuildPages();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void SetShown(bool shown);
    sl::GameObject* PageAt(const std::vector<sl::Ref<sl::GameObject>>& pages, int indexNum);
    sl::Connection pageRequests_;
};

} // namespace starlume
