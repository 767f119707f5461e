#pragma once
// The camera tracking kit's latest frame as the card-mode background. The front end reads the
// kit's own RGB buffer (no copy, no encoding) and keeps that frame alive until it asks for the
// next one, so the kit cannot refill it while the texture upload reads it.
#include "app/frontend/CameraImageSource.h"
#include "platform/tracking/camera/CameraImage.h"

#include <functional>
#include <memory>

namespace starlume::frontend {

class CameraFrameHandover final : public CameraImageSource {
public:
    using LatestFrameFunction = std::function<std::shared_ptr<const tracking::camera::CameraImage>()>;
    explicit CameraFrameHandover(LatestFrameFunction latest) : latest_(std::move(latest)) {}

    // Nothing for a frame that is not tightly packed RGB (the texture upload takes no stride).
    std::optional<RgbFrameView> LatestFrame() override {
        std::shared_ptr<const tracking::camera::CameraImage> frame = latest_ ? latest_() : nullptr;
        if (frame != held_)
            ++serial_; // a frame the front end holds cannot be refilled, so a new pointer is a new frame
        held_ = std::move(frame);
        if (!held_ || held_->Empty() || held_->format != tracking::camera::PixelFormat::Rgb ||
            held_->stride != held_->width * 3 || !held_->Consistent())
            return std::nullopt;
        return RgbFrameView{held_->width, held_->height, held_->pixels.data(), serial_};
    }

private:
    LatestFrameFunction latest_;
    std::shared_ptr<const tracking::camera::CameraImage> held_;
    std::uint64_t serial_ = 0;
};

} // namespace starlume::frontend
