#pragma once
// Pinhole camera intrinsics in pixels. A configured value wins; otherwise they are estimated from
// the frame size and a horizontal field of view.
#include <optional>
#include <string_view>

namespace starlume::tracking::camera {

inline constexpr double kDefaultFieldOfViewDegrees = 60.0;

struct CameraIntrinsics {
    double fx = 0;
    double fy = 0;
    double cx = 0;
    double cy = 0;

    bool Valid() const;
    // Square pixels, principal point at the image centre.
    static CameraIntrinsics FromFieldOfView(int width, int height,
                                            double horizontalDegrees = kDefaultFieldOfViewDegrees);
    // "fx,fy,cx,cy"; nullopt unless four finite numbers with positive focal lengths.
    static std::optional<CameraIntrinsics> Parse(std::string_view text);
};

} // namespace starlume::tracking::camera
