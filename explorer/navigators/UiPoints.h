#pragma once
// Screen points read in a UI rectangle's own units, the question every dial asks before it
// follows the pointer (is there a canvas, the UI ray caster, above it?), and a dial head placed
// on the quarter arc.
#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class RectTransform;
} // namespace sl

namespace starlume {

// `screen` relative to the rectangle's pivot, in the rectangle's units (the canvas scale and the
// scales above it undone). A rectangle with no area on screen gives (0, 0).
sl::Vector2 LocalPointIn(const sl::RectTransform& rect, sl::Vector2 screen);
// Whether an enabled canvas holds the object.
bool HasRaycasterAbove(const sl::GameObject* go);
// Puts a dial head (when there is one) at turn fraction `a` of its dial's arc, turned along it.
void PlaceOnArc(float a, sl::RectTransform* head);

} // namespace starlume
