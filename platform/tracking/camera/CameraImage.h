#pragma once
// A camera frame or card picture as plain bytes, so that code above the tracking kit never needs
// an image library.
#include <cstdint>
#include <vector>

namespace starlume::tracking::camera {

enum class PixelFormat { Grey, Rgb };

struct CameraImage {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes from one row to the next, at least width * channels
    PixelFormat format = PixelFormat::Rgb;
    std::vector<std::uint8_t> pixels;

    int Channels() const { return format == PixelFormat::Rgb ? 3 : 1; }
    bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // True when the buffer really holds width x height pixels at this stride.
    bool Consistent() const {
        return width > 0 && height > 0 && stride >= width * Channels() &&
               pixels.size() >= static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1) +
                                    static_cast<std::size_t>(width * Channels());
    }
};

} // namespace starlume::tracking::camera
