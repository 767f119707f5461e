#pragma once
// Card mode restarts some tweens every frame toward the same end value (a fade toward 1, a
// banner collapsing, a model scaling back to 1). Each restart covers only a share of the
// remaining way, so in floating point the value would stall just short of its end and a new
// tween would be made every frame for ever. Once a value is within an invisible tolerance of its
// end these helpers set it to the end, stop its tweens and make no new one.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

// One step of an 8-bit colour channel.
inline constexpr float kAlphaTolerance = 1.f / 255.f;
inline constexpr float kScaleTolerance = 1e-3f;
// Half a reference pixel.
inline constexpr float kSizeTolerance = 0.5f;

inline bool Settled(float value, float end, float tolerance) { return std::fabs(value - end) <= tolerance; }

// Fades the image's alpha toward `end` over `duration` (adding to the tweens already running).
void FadeToward(sl::Image* image, float end, float duration);
// Tweens the uniform local scale toward `end`.
void ScaleToward(sl::Transform* t, float end, float duration);
// Tweens the rectangle's size toward `end`.
void SizeToward(sl::RectTransform* r, sl::Vector2 end, float duration);

} // namespace starlume
