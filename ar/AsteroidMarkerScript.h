#pragma once
// The marker of an asteroid card: it fills its panel from the asteroid's record; the rest is the
// base marker's.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class AsteroidCanvas;
class AsteroidStats;

class AsteroidMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(AsteroidMarkerScript, BaseMarkerScript)
public:
    sl::Ref<AsteroidCanvas> asteroidCanvas;
    sl::Ref<AsteroidStats> asteroidStats;

    void OnClickOverlay(int indexNum);

    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
