#pragma once
// Where on the screen a body explorer shows its body so that the panels leave it in sight: the
// largest free rectangle that the panels leave (to the right of the info panel on a wide screen,
// above it on a tall one), the body's centre in its middle through the camera's lens shift, and
// the view widened where the body, framed as the scene frames it, would not fit there. Plain
// functions over screen pixels (y up), so that the framing component and its tests share them.
#include <span>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace starlume {

struct ClearView {
    sl::Rect free; // the free rectangle the body is centred in
    sl::Vector2 lensShift; // where the optical axis meets the view, -1..1 from the centre
    float fieldOfView = 60; // vertical, degrees
};

// `screen` the whole view, `area` the part of it the body may use (clear of the menu's bars),
// `panels` what must stay clear (empty ones are ignored, at most six are looked at),
// `bodyHalfAngle` the half angle (degrees) the body spans when framed, `margin` the room kept
// between the body and the free rectangle's edges (pixels), `fieldOfView` the camera's own,
// which is only ever widened.
ClearView ClearViewFor(sl::Rect screen, sl::Rect area, std::span<const sl::Rect> panels, float bodyHalfAngle,
                       float margin, float fieldOfView);
// The radius in pixels of a body spanning `bodyHalfAngle` seen with `fieldOfView` on a screen
// `screenHeight` pixels tall.
float BodyRadiusOnScreen(float bodyHalfAngle, float fieldOfView, float screenHeight);

} // namespace starlume
