#pragma once
// The dimension lines of a probe. SatelliteLinerendererSetup holds the corner points of a probe's
// outline; each LinerendererScript draws one edge between two of them. DimensionLines lays out a
// rectangle of four lines around its own place (its corners at (a, b), (a, -b), (-a, -b), (-a, b))
// when PlotPoints is asked, as the scene's builder does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace starlume {

class SatelliteLinerendererSetup : public sl::Behaviour {
    SL_COMPONENT(SatelliteLinerendererSetup, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::Transform>> points;
    // The local position of point `pointIndex`; the origin for a point the setup does not have.
    sl::Vector3 GetPoint(int pointIndex) const;
    void Inspect(sl::Inspector& in) override;
};

class LinerendererScript : public sl::Behaviour {
    SL_COMPONENT(LinerendererScript, sl::Behaviour)
public:
    int pointA = 0, pointB = 1;
    sl::Ref<SatelliteLinerendererSetup> sls;
    sl::Ref<sl::LineRenderer> lr;
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

class DimensionLines : public sl::Behaviour {
    SL_COMPONENT(DimensionLines, sl::Behaviour)
public:
    float scaleX = 1, scaleY = 1, offsetSpeed = 3, x = 0;
    std::vector<sl::Ref<sl::LineRenderer>> lineRenderers; // four
    std::vector<sl::Ref<sl::Transform>> points; // four corners
    void PlotPoints();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
