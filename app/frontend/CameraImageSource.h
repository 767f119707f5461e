#pragma once
// Where the camera-image background of card mode comes from. The tracking kit's camera provides
// one; without a source (or without a frame yet) cameras clear to their background colour.
#include <cstdint>
#include <optional>

namespace starlume::frontend {

struct RgbFrameView {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgb = nullptr; // width * height * 3 bytes, rows from the top, no padding
    std::uint64_t serial = 0; // changes with each new frame, so unchanged frames are not re-uploaded
};

class CameraImageSource {
public:
    virtual ~CameraImageSource() = default;
    // The latest frame, valid until the next call; nothing while no frame is available.
    virtual std::optional<RgbFrameView> LatestFrame() = 0;
};

} // namespace starlume::frontend
