#pragma once
// Keeps the body in view clear of the explorer's panels at every window size: each frame it
// takes the screen rectangles of the panels in sight (the info panel, the right menu, a scene's
// top row or chart) and of the dial's corner, finds the free room they leave between the menu's
// mode bar and its notice (ClearView.h) and turns the camera's lens so that the body's centre
// sits in the middle of that room, widening the view where the body, as the scene frames it,
// would not fit.
// The camera still looks straight at the body, so turning and zooming about it are unchanged.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class BodyFraming : public sl::Behaviour {
    SL_COMPONENT(BodyFraming, sl::Behaviour)
public:
    sl::Ref<sl::Camera> camera;
    std::vector<sl::Ref<sl::RectTransform>> panels; // counted while shown
    sl::Ref<sl::RectTransform> dialCorner; // counted always: one dial or another stands there
    float bodyHalfAngle = 20; // degrees the focused body spans from its camera point, as drawn
    float margin = 16; // canvas units between the body and the panels
    float topBar = 84; // canvas units of the menu's mode bar
    float bottomBar = 70; // canvas units of the menu's notice at the bottom
    float baseFieldOfView = 60; // the camera's own, taken at start
    float follow = 8; // share of the way to the new framing per second

    void Start() override;
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    static constexpr std::size_t kMostPanels = 6;
    std::array<sl::Rect, kMostPanels> rects_{}, lastRects_{};
    std::size_t lastCount_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    float lastHalfAngle_ = 0;
    float targetFieldOfView_ = 60;
    sl::Vector2 targetLensShift_;
    bool framed_ = false;
};

} // namespace starlume
