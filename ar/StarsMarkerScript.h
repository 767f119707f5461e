#pragma once
// The marker of a star card: it fills its panel from the star's record, knows the star's radius
// in km for relative sizing (its model pivot is scaled), and shows or hides its panel with the
// info layer.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class StarCanvas;
class StarStats;

class StarsMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(StarsMarkerScript, BaseMarkerScript)
public:
    float solarMass = 0; // kept for the scenes; not read
    // Radius in km, for relative sizing.
    float radius = 0;
    // Scaled by the relative sizing.
    sl::Ref<sl::GameObject> modelPivot;
    sl::Ref<StarCanvas> starCanvas;
    sl::Ref<StarStats> starStats;

    void OnHideAllUIs() override;
    void OnClickOverlay(int indexNum);

    void Start() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Routine IEDelayUnhide() override;

private:
    void ShowPanel(bool shown);
};

} // namespace starlume
