#pragma once
// The axial-tilt readout of a planet's stats panel: two arcs filled radially and the angle text.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class TrackerCanvas : public sl::Behaviour {
    SL_COMPONENT(TrackerCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Image> redAngle;
    sl::Ref<sl::Image> redAngle2;
    sl::Ref<sl::Text> angleText;

    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
