#pragma once
// A bar chart of an atmosphere's make-up in a cutaway's label box: when it shows, each bar grows
// from nothing to its width (percentages holds the seconds each bar takes), and the arrows grow
// down after arrowDelay seconds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class AtmosphereAnimation : public sl::Behaviour {
    SL_COMPONENT(AtmosphereAnimation, sl::Behaviour)
public:
    // Bar and arrow heights, in canvas units.
    static constexpr float kBarHeight = 163, kArrowHeight = 135;

    std::vector<sl::Ref<sl::Image>> bars;
    std::vector<float> barWidths;
    std::vector<float> percentages;
    sl::Ref<sl::Image> arrowsParent;
    float arrowDelay = 0;
    float arrowWidth = 0;
    bool isActivated = false;

    void Awake() override;
    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IEAnimateBars();
};

} // namespace starlume
