#pragma once
// The marker of an exoplanet card: it fills its panel from the exoplanet's record; with the info
// layer off its turning overlay stops, and with it on the overlay turns again from rest.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class ExoplanetCanvas;
class ExoplanetsStats;
class RotateScriptOverlay;

class ExoplanetMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(ExoplanetMarkerScript, BaseMarkerScript)
public:
    sl::Ref<ExoplanetCanvas> exoplanetCanvas;
    sl::Ref<ExoplanetsStats> exoplanetStats;
    sl::Ref<RotateScriptOverlay> rotateScriptOverlay;

    void OnHideAllUIs() override;
    void OnClickOverlay(int indexNum);

    void Start() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Routine IEDelayUnhide() override;
};

} // namespace starlume
