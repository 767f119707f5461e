#pragma once
// Fades a picture's border out to transparent: its alpha falls smoothly to nothing over the outer
// `share` of its width and of its height, so that the picture's rectangle never shows where it is
// blended into the sky. The colours are kept.
#include "app/frontend/Pixels.h"

namespace starlume::frontend {

inline constexpr float kSoftEdgeShare = 0.2f;

void FadeEdges(Pixels& picture, float share = kSoftEdgeShare);

} // namespace starlume::frontend
