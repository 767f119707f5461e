#pragma once
// The simulated kit's camera picture from files: one picture is a still, a folder of pictures
// (in name order) a video played at a fixed rate.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/tracking/SimulatedTrackingKit.h"

namespace starlume::frontend {

inline constexpr double kBackdropFramesPerSecond = 30;

using BackdropFrames = std::vector<std::shared_ptr<const tracking::SimulatedTrackingKit::Still>>;

// Nothing, with `error` saying why, when no picture could be read.
BackdropFrames LoadBackdrop(const std::filesystem::path& path, std::string& error);

} // namespace starlume::frontend
