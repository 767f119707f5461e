#pragma once
// The picture the tracking kit's camera sees, as the card-mode background: tightly packed RGB
// rows from the top, with the pinhole intrinsics (pixels) the tracker measured its poses with, so
// that the AR camera can be given the same projection and a body stands exactly on its card.
// Plain data, no camera or image-library type: the front end draws it as it is.
#include <cstdint>
#include <memory>

namespace starlume::tracking {

struct PinholeIntrinsics {
    double fx = 0, fy = 0; // focal lengths in pixels
    double cx = 0, cy = 0; // principal point in pixels from the top-left corner
};

struct CameraPicture {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgb = nullptr; // width * height * 3 bytes
    // Changes with each new picture, so that an unchanged one is not uploaded again.
    std::uint64_t serial = 0;
    PinholeIntrinsics intrinsics;
    // Holds the pixels while the picture is in use; the kit does not refill a buffer held here.
    std::shared_ptr<const void> keepAlive;
};

// Square pixels and the principal point at the centre, from a horizontal field of view.
PinholeIntrinsics IntrinsicsFromFieldOfView(int width, int height, double horizontalDegrees);

} // namespace starlume::tracking
