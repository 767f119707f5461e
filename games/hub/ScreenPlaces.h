#pragma once
// Screen points and UI places of the games' dragged tiles and labels: where a screen point lies
// in a parent rectangle (as the anchored position of a centre-anchored child), and whether a
// point is over an element.
#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class RectTransform;
} // namespace sl

namespace starlume::games {

// The anchored position, in `parent`, that puts a centre-anchored child at `screen`.
sl::Vector2 ScreenToAnchored(const sl::RectTransform& parent, sl::Vector2 screen);
bool IsOver(const sl::GameObject* element, sl::Vector2 screen);

} // namespace starlume::games
