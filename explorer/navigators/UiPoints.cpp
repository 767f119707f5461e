#include "explorer/navigators/UiPoints.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "explorer/navigators/DialGeometry.h"

namespace starlume {

sl::Vector2 LocalPointIn(const sl::RectTransform& rect, sl::Vector2 screen) {
    const auto corners = rect.GetScreenCorners(); // bottom-left, top-left, top-right, bottom-right
    const sl::Vector2 size = rect.size();
    if (size.x <= 0 || size.y <= 0) return {};
    const sl::Vector2 right = corners[3] - corners[0];
    const sl::Vector2 up = corners[1] - corners[0];
    const float width = right.Magnitude(), height = up.Magnitude();
    if (width <= 0 || height <= 0) return {};
    const sl::Vector2 pivot = rect.pivot();
    const sl::Vector2 origin = corners[0] + right * pivot.x + up * pivot.y;
    const sl::Vector2 d = screen - origin;
    // Along the rectangle's own axes, so a turned rectangle reads its own coordinates.
    return {sl::Vector2::Dot(d, right / width) * size.x / width, sl::Vector2::Dot(d, up / height) * size.y / height};
}

bool HasRaycasterAbove(const sl::GameObject* go) {
    for (const sl::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<sl::Canvas>(); canvas && canvas->isActiveAndEnabled())
            return true;
    return false;
}

void PlaceOnArc(float a, sl::RectTransform* head) {
    if (!head) return;
    head->SetAnchoredPosition(dial::HeadPosition(a));
    head->SetLocalEulerAngles({0, 0, dial::HeadRotation(a)});
}

} // namespace starlume
