#pragma once
// Lines between points. DottedLine: its dashes march along it at offsetSpeed. DottedLines: each
// physics step its two points follow two objects' world positions. AnimateLinerenderer: a line
// between two objects' local positions, set at start-up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace starlume {

class DottedLine : public sl::Behaviour {
    SL_COMPONENT(DottedLine, sl::Behaviour)
public:
    float offsetSpeed = 3, x = 0;
    sl::Ref<sl::LineRenderer> lr;
    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

class DottedLines : public sl::Behaviour {
    SL_COMPONENT(DottedLines, sl::Behaviour)
public:
    sl::Ref<sl::Transform> point1, point2;
    sl::Ref<sl::LineRenderer> lr;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

class AnimateLinerenderer : public sl::Behaviour {
    SL_COMPONENT(AnimateLinerenderer, sl::Behaviour)
public:
    sl::Ref<sl::Transform> pointA, pointB;
    sl::Ref<sl::LineRenderer> lr;
    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
