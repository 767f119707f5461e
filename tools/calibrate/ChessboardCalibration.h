#pragma once
// Camera calibration from views of a printed chessboard (OpenCV's findChessboardCorners and
// calibrateCamera): the pinhole intrinsics of the camera that took the frames.
#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/tracking/CameraCalibration.h"

namespace starlume::calibrate {

struct Chessboard {
    cv::Size innerCorners{9, 6}; // corners where four squares meet, across and down
    double squareMm = 25;
};

// Collects views of the board one frame at a time, then calibrates from them.
class ChessboardCalibration {
public:
    explicit ChessboardCalibration(Chessboard board);
    // True when the board was found in the frame (BGR or grey) and the view kept.
    bool AddFrame(const cv::Mat& frame);
    std::size_t views() const { return imagePoints_.size(); }
    // Nothing, with `error` saying why, with fewer than three views or when the fit fails.
    std::optional<tracking::CameraCalibration> Solve(std::string& error) const;

private:
    Chessboard board_;
    cv::Size frameSize_;
    std::vector<std::vector<cv::Point2f>> imagePoints_;
};

} // namespace starlume::calibrate
