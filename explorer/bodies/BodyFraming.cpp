#include "explorer/bodies/BodyFraming.h"

#include <algorithm>
#include <span>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/World.h"
#include "explorer/bodies/ClearView.h"

namespace starlume {
namespace {

// Whether a panel can be seen: active, and no group above it faded out.
bool Shown(const sl::RectTransform& rect) {
    if (!rect.gameObject()->activeInHierarchy()) return false;
    for (const sl::Transform* t = &rect; t; t = t->parent())
        if (const auto* group = t->gameObject()->GetComponent<sl::CanvasGroup>(); group && group->alpha < 0.01f)
            return false;
    return true;
}

// Whether anything is shown in a panel: a top row whose only line is hidden holds nothing.
bool HoldsAnything(const sl::RectTransform& rect) {
    for (int i = 0; i < rect.childCount(); ++i)
        if (rect.GetChild(i)->gameObject()->activeSelf()) return true;
    return false;
}

sl::Rect ScreenBox(const sl::RectTransform& rect) {
    const auto corners = rect.GetScreenCorners();
    sl::Vector2 lo = corners[0], hi = corners[0];
    for (const sl::Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

void BodyFraming::Start() {
    if (sl::Camera* c = camera.get()) baseFieldOfView = c->fieldOfView;
}

void BodyFraming::LateUpdate() {
    sl::Camera* cam = camera.get();
    if (!cam) return;
    const auto& screen = sl::World::Get().screen;
    if (screen.width <= 0 || screen.height <= 0) return;
    float scale = 1; // pixels per canvas unit, from the panels' canvas
    std::size_t n = 0;
    auto add = [&](sl::RectTransform* rect) {
        if (!rect || n >= kMostPanels) return;
        rects_[n++] = ScreenBox(*rect);
        if (sl::Canvas* canvas = rect->gameObject()->GetComponentInParent<sl::Canvas>())
            scale = canvas->rootCanvas()->scaleFactor();
    };
    add(dialCorner.get());
    // An empty panel (a top row the scene left unfilled, or whose line is hidden) takes no room.
    for (const auto& p : panels)
        if (sl::RectTransform* rect = p.get(); rect && HoldsAnything(*rect) && Shown(*rect)) add(rect);

    // The framing is worked out again only when the panels, the window or the body change.
    const bool same = framed_ && n == lastCount_ && screen.width == lastWidth_ && screen.height == lastHeight_ &&
                      bodyHalfAngle == lastHalfAngle_ &&
                      std::equal(rects_.begin(), rects_.begin() + static_cast<std::ptrdiff_t>(n), lastRects_.begin(),
                                 [](const sl::Rect& a, const sl::Rect& b) {
                                     return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
                                 });
    if (!same) {
        const sl::Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const float bottom = std::min(bottomBar * scale, whole.height / 2);
        const sl::Rect area{0, bottom, whole.width, std::max(whole.height - topBar * scale - bottom, 1.f)};
        const ClearView view = ClearViewFor(whole, area, std::span<const sl::Rect>(rects_.data(), n), bodyHalfAngle,
                                            margin * scale, baseFieldOfView);
        targetLensShift_ = view.lensShift;
        targetFieldOfView_ = view.fieldOfView;
        lastRects_ = rects_;
        lastCount_ = n;
        lastWidth_ = screen.width;
        lastHeight_ = screen.height;
        lastHalfAngle_ = bodyHalfAngle;
    }
    // Glide there, so that a panel shown or hidden moves the view smoothly; the first frame snaps.
    const float t = framed_ ? std::min(sl::World::Get().time.deltaTime * follow, 1.f) : 1.f;
    cam->lensShift = sl::Vector2::LerpUnclamped(cam->lensShift, targetLensShift_, t);
    cam->fieldOfView += (targetFieldOfView_ - cam->fieldOfView) * t;
    framed_ = true;
}

void BodyFraming::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, camera, panels, dialCorner, bodyHalfAngle, margin, topBar, bottomBar, baseFieldOfView, follow);
}

} // namespace starlume
