#pragma once
// An image pager: a strip of images side by side, one shown at a time. A swipe to the left
// (negative) shows the next image, to the right the previous one, never past either end; the
// strip glides to -145 - spacing x index in half a second, at start as after each swipe.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starlume {

class SwipeScript : public sl::Behaviour {
    SL_COMPONENT(SwipeScript, sl::Behaviour)
public:
    static constexpr float kStripOrigin = -145, kGlideSeconds = 0.5f;
    int index = 0;
    std::vector<sl::Ref<sl::GameObject>> images;
    sl::Ref<sl::Transform> panel;
    float spacing = 300;

    // The strip's x for the image at `i`.
    float StripX(int i) const { return kStripOrigin - spacing * static_cast<float>(i); }
    void Swipe(float deltaPos);
    void Start() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Glide();
};

} // namespace starlume
