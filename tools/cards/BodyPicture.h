#pragma once
// The picture of a body on its card, from the body's own pictures where they are installed: its
// surface map on a lit sphere (with its rings), its shape model, a star's glowing disc, a galaxy's
// photograph, a comet's nucleus in its coma with its tail; and drawn by kind (a shaded disc, a
// star, a swirl, a probe of parts) where they are not.
#include <opencv2/core.hpp>

#include <string>

#include "tools/cards/CardFacts.h"

namespace starlume::cards {

// Draws into the square `area` of `card` (BGR).
void DrawBodyPicture(cv::Mat& card, cv::Rect area, const std::string& name, const std::string& kind,
                     const CardFacts& facts, cv::RNG& rng);

} // namespace starlume::cards
