#pragma once
// The pointer line of a cutaway legend: from the chosen layer's point on the cut (pointA) to its
// label (pointB); no line for an index without both. The line follows both points while the card
// moves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace starlume {

class InteriorLineRenderer : public sl::Behaviour {
    SL_COMPONENT(InteriorLineRenderer, sl::Behaviour)
public:
    sl::Ref<sl::LineRenderer> lr;
    std::vector<sl::Ref<sl::Transform>> pointA, pointB;

    void ChangePos(int index);

    void Start() override;
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    int chosen_ = 0;
};

} // namespace starlume
