#pragma once
// A placeholder picture of a body, drawn by kind (shaded disc, star, galaxy swirl, comet, probe...)
// and coloured from its name.
#include <opencv2/core.hpp>

#include <string>

namespace starlume::cards {

// Draws into the square `area` of `card` (BGR).
void DrawBodyPicture(cv::Mat& card, cv::Rect area, const std::string& kind, cv::RNG& rng);

} // namespace starlume::cards
