#include "explorer/bodies/ClearView.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace starlume {
namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kWidest = 100; // degrees: beyond this the view looks like a fish-eye
constexpr std::size_t kMostPanels = 6;
constexpr float kMostOfTheRoom =
    0.85f; // of the free rectangle's inscribed radius // 4^6 cuts stay cheap enough for a frame

bool Empty(const sl::Rect& r) { return r.width <= 0 || r.height <= 0; }

// The part of `area` on one side of `panel`: 0 left of it, 1 right, 2 below, 3 above.
sl::Rect Beside(sl::Rect area, const sl::Rect& panel, int side) {
    float left = area.x, bottom = area.y, right = area.x + area.width, top = area.y + area.height;
    switch (side) {
    case 0: right = std::min(right, panel.x); break;
    case 1: left = std::max(left, panel.x + panel.width); break;
    case 2: top = std::min(top, panel.y); break;
    default: bottom = std::max(bottom, panel.y + panel.height); break;
    }
    return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

bool Meets(const sl::Rect& a, const sl::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

float BodyRadiusOnScreen(float bodyHalfAngle, float fieldOfView, float screenHeight) {
    return std::tan(bodyHalfAngle / kDegrees) / std::tan(fieldOfView / 2 / kDegrees) * screenHeight / 2;
}

ClearView ClearViewFor(sl::Rect screen, sl::Rect area, std::span<const sl::Rect> panels, float bodyHalfAngle,
                       float margin, float fieldOfView) {
    std::array<sl::Rect, kMostPanels> inside{};
    std::size_t n = 0;
    for (const sl::Rect& p : panels)
        if (!Empty(p) && Meets(p, area) && n < kMostPanels) inside[n++] = p;

    // Every way of keeping to one side of each panel; the rectangle whose inscribed circle is
    // largest wins, the one nearest the screen's middle among equals.
    sl::Rect best = area;
    float bestRadius = -1, bestOffCentre = 0;
    int ways = 1;
    for (std::size_t i = 0; i < n; ++i) ways *= 4;
    for (int way = 0; way < ways; ++way) {
        sl::Rect cut = area;
        for (std::size_t i = 0, w = static_cast<std::size_t>(way); i < n; ++i, w /= 4)
            cut = Beside(cut, inside[i], static_cast<int>(w % 4));
        const float radius = std::min(cut.width, cut.height) / 2;
        const float offCentre = sl::Vector2::Distance(cut.center(), area.center());
        if (radius > bestRadius + 0.5f || (radius > bestRadius - 0.5f && offCentre < bestOffCentre)) {
            best = cut;
            bestRadius = radius;
            bestOffCentre = offCentre;
        }
    }

    ClearView view;
    view.free = best;
    const sl::Vector2 centre = best.center();
    view.lensShift = {(centre.x - screen.x) / screen.width * 2 - 1, (centre.y - screen.y) / screen.height * 2 - 1};
    view.fieldOfView = fieldOfView;
    // Some air around the body as well as the margin, so that it never fills its room edge to edge.
    const float room = std::max(std::min(bestRadius - margin, bestRadius * kMostOfTheRoom), 1.f);
    if (BodyRadiusOnScreen(bodyHalfAngle, fieldOfView, screen.height) > room) {
        const float wider = 2 * std::atan(std::tan(bodyHalfAngle / kDegrees) * screen.height / 2 / room) * kDegrees;
        view.fieldOfView = std::min(wider, kWidest);
    }
    return view;
}

} // namespace starlume
