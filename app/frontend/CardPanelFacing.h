#pragma once
// Keeps the world-space panels of a printed card readable: a panel standing on a card is drawn
// parallel to the picture, upright, wherever the card is turned (a card held face-on or lying flat
// would otherwise show its panel edge-on, its letters smeared over each other), and never larger
// on screen than its own canvas pixels, so a card brought close does not blow its panel up over the
// whole window, nor so small that its letters cannot be read; it grows and shrinks about its lower
// edge, away from the body it stands above. Panels that are not on a card are drawn as placed.
#include "engine/math/Quaternion.h"

namespace sl {
class Camera;
class Transform;
} // namespace sl

namespace starlume::frontend {

// Whether the canvas lies on a tracked card (below an object with the tracking kit's card).
bool IsOnCard(const sl::Transform& canvas);

// The matrix that turns the canvas's drawn world coordinates into those of the same canvas facing
// `camera` at its own place: multiply it after the view projection. `viewportHeight` in pixels.
sl::Matrix4x4 FacingCorrection(const sl::Transform& canvas, const sl::Camera& camera, float viewportHeight);

} // namespace starlume::frontend
