#pragma once
// Ellipse outlines drawn as lines. Circle: an outline in its own plane with a segment per 10
// units of radius (at least 3, so that a small circle is still a closed outline), starting at 20
// degrees, redrawn each time it is enabled again. CircleLineRenderer: a flat ring of `segments`
// in the horizontal plane whose dashes run around it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace starlume {

// segments + 1 points of an ellipse from 20 degrees, in the xy plane (vertical) or xz plane.
void EllipsePoints(int segments, float xRadius, float otherRadius, bool vertical, std::vector<sl::Vector3>& out);

class Circle : public sl::Behaviour {
    SL_COMPONENT(Circle, sl::Behaviour)
public:
    static constexpr int kMinSegments = 3;
    int segments = 0;
    float xradius = 0, yradius = 0;
    sl::Ref<sl::LineRenderer> line;
    bool isInitialized = false;

    void Start() override;
    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Draw();
};

class CircleLineRenderer : public sl::Behaviour {
    SL_COMPONENT(CircleLineRenderer, sl::Behaviour)
public:
    int segments = 36;
    float xRadius = 1, zRadius = 1, n = 1;
    sl::Ref<sl::LineRenderer> line;

    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    float sceneStart_ = 0;
};

} // namespace starlume
