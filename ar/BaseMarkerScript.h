#pragma once
// The shared base of the markers of moon, probe, star, exoplanet, galaxy, comet and asteroid
// cards. Subclasses override OnMarkerEnable, OnMarkerDisable, OnHideAllUIs and IEDelayUnhide.
// Restart, GetCanvas, DisableCanvas, EnableCanvas, GetDist and GetIsCardActive are final: a call
// through the marker interface always runs the behaviour here, whatever a subclass adds.
#include <vector>

#include "ar/IMarkerScript.h"
#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Transform;
} // namespace sl

namespace starlume {

class PlanetAutorotate;
class PlanetsARManager;

class BaseMarkerScript : public sl::Behaviour, public IMarkerScript {
    SL_COMPONENT(BaseMarkerScript, sl::Behaviour, IMarkerScript)
public:
    sl::Ref<sl::Transform> cam;
    sl::Ref<sl::GameObject> mainCanvas;
    sl::Ref<sl::GameObject> model;
    float dist = 0;
    bool isTrackable = true;
    std::vector<sl::Ref<sl::GameObject>> miscUIs;
    sl::Ref<sl::GameObject> shadowPivot;
    bool isCardActive = false;
    sl::Ref<PlanetAutorotate> planetAutoRotate;

    // The marker interface.
    void Restart() final;
    bool GetIsCardActive() final { return isCardActive; }
    void OnMarkerEnable() override;
    sl::GameObject* GetCanvas() final { return mainCanvas.get(); }
    void DisableCanvas() final;
    void EnableCanvas() final;
    float GetDist() final { return dist; }
    void OnMarkerDisable() override;

    // Runs after the session manager has flipped its info layer.
    virtual void OnHideAllUIs();
    // Stops the intro routines of the markers that have them.
    void OnStopUIAnim();

    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

protected:
    virtual sl::Routine IELateStart();
    virtual sl::Routine IEDelayUnhide();
    void ShowMiscUIs(bool shown);

private:
    void Detach();
    sl::Connection hideUis_, stopUiAnimations_; // the session manager's broadcasts
};

} // namespace starlume
