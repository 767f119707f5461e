#pragma once
// The marker of a comet card: it fills its panel from the comet's record, and while the Sun card
// is in view the comet's tail points away from it, as sunlight and the solar wind push it; with
// no Sun in view the tail keeps its rest direction.
#include "ar/BaseMarkerScript.h"
#include "engine/math/Quaternion.h"

namespace starlume {

class CometCanvas;
class CometsStats;

class CometMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(CometMarkerScript, BaseMarkerScript)
public:
    sl::Ref<CometCanvas> cometCanvas;
    sl::Ref<CometsStats> cometsStats;
    float radius = 0; // kept for the scenes; not read
    // The tail's pivot: its forward axis is the tail's direction.
    sl::Ref<sl::GameObject> tail;

    void OnClickOverlay(int indexNum);

    void Start() override;
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Quaternion restRotation_;
};

} // namespace starlume
