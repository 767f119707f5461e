#pragma once
// The interior legend of a cutaway: its items pop in one after another when it shows; choosing a
// layer shows that layer's label box and pointer and keeps its colours while every other layer
// (and cut-face picture) turns dark grey; choosing "none" (the index after the last label) hides
// every label and pointer. It records the layers' colours when it first wakes, on the object named
// "Interior Info", and can put them back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class CutawayScript;

class BloopArrayScript : public sl::Behaviour {
    SL_COMPONENT(BloopArrayScript, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::Image>> buttons;
    sl::Ref<CutawayScript> cas;
    std::vector<sl::Ref<sl::GameObject>> arrayObjects;
    std::vector<sl::Ref<sl::GameObject>> textBoxes;
    float interval = 0.15f;
    // Per layer: the object whose mesh material carries "_Color" and "_CrossColor".
    std::vector<sl::Ref<sl::GameObject>> layermats;
    std::vector<sl::Color> initColors, initCrossColors;
    std::vector<sl::Ref<sl::GameObject>> pointers;
    sl::Color darkGray;

    void OnclickButton(int index);
    void RevertColors();

    void Awake() override;
    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
