#pragma once
// The marker of a galaxy card: it fills its panel from the galaxy's record; with the info layer
// back on, the galaxy turns back to rest and its pivot faces the camera again.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class GalaxyCanvas;
class GalaxiesStats;
class PanelLookat;
class RotateScriptOverlay;

class GalaxyMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(GalaxyMarkerScript, BaseMarkerScript)
public:
    sl::Ref<GalaxyCanvas> galaxyCanvas;
    sl::Ref<GalaxiesStats> galaxiesStats;
    sl::Ref<RotateScriptOverlay> rotateScriptOverlay;
    sl::Ref<PanelLookat> modelPivotLookAt;

    void OnClickOverlay(int indexNum);

    void Start() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Routine IEDelayUnhide() override;
};

} // namespace starlume
