#pragma once
// A photograph-like table top for camera footage: wood grain running into the distance, light
// falling off from a lamp, the lens's vignette and a little sensor noise.
#include <opencv2/core.hpp>

#include <cstdint>

namespace starlume::footage {

cv::Mat RenderTableTop(cv::Size size, std::uint64_t seed);

} // namespace starlume::footage
