/*
 * Maps screen points to UI places for dragging: one function converts a point to coordinates
 * around a parent's centre, the other hit-tests an active element.
 */
#include "games/hub/ScreenPlaces.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace starlume::games {

sl::Vector2 ScreenToAnchored(const sl::RectTransform& parent, sl::Vector2 screen) {
    const auto corners = parent.GetScreenCorners();
    const sl::Rect r = parent.rect();
    const float w = corners[2].x - corners[0].x, h = corners[2].y - corners[0].y;
    if (w == 0 || h == 0) return {0, 0};
    // u and v are fractions of the parent's extent: with a rect 400 wide, u = 0.75 gives x = 100.
    const float u = (screen.x - corners[0].x) / w, v = (screen.y - corners[0].y) / h;
    // Centre anchors sit in the middle of the parent.
    return {(u - 0.5f) * r.width, (v - 0.5f) * r.height};
}

bool IsOver(const sl::GameObject* element, sl::Vector2 screen) {
    if (!element || !element->activeInHierarchy()) return false;
    const sl::RectTransform* rect = element->rectTransform();
    return rect && rect->ContainsScreenPoint(screen);
}

} // namespace starlume::games
