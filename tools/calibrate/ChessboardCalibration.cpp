/*
 * Gathers corner positions from frames and fits one pinhole camera to them. AddFrame finds and
 * refines the board's corners and keeps them as a view; Solve pairs each view with the same flat
 * board in millimetres and lets OpenCV do the fit. Solve changes no member, so more frames can
 * follow a failed attempt.
 */
#include "tools/calibrate/ChessboardCalibration.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace starlume::calibrate {

ChessboardCalibration::ChessboardCalibration(Chessboard board) : board_(board) {}

bool ChessboardCalibration::AddFrame(const cv::Mat& frame) {
    if (frame.empty()) return false;
    cv::Mat grey;
    if (frame.channels() == 3) cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
    else grey = frame;
    // The first view kept sets the size; frames where no board is found leave it open.
    if (!frameSize_.empty() && grey.size() != frameSize_) return false; // one camera, one picture size
    std::vector<cv::Point2f> corners;
    if (!cv::findChessboardCorners(grey, board_.innerCorners, corners,
                                   cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_NORMALIZE_IMAGE |
                                       cv::CALIB_CB_FAST_CHECK))
        return false;
    // Refines to a fraction of a pixel, stopping after 30 rounds or once a corner moves less than
    // 0.01.
    cv::cornerSubPix(grey, corners, cv::Size(11, 11), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.01));
    frameSize_ = grey.size();
    imagePoints_.push_back(std::move(corners));
    return true;
}

std::optional<tracking::CameraCalibration> ChessboardCalibration::Solve(std::string& error) const {
    if (imagePoints_.size() < 3) {
        error = "the chessboard was found in " + std::to_string(imagePoints_.size()) +
                " frames; at least 3 views from different angles are needed";
        return std::nullopt;
    }
    std::vector<cv::Point3f> board;
    // Row by row, the order in which the finder returns corners; with 25 mm squares, x 2 and y 1
    // give (50, 25, 0).
    for (int y = 0; y < board_.innerCorners.height; ++y)
        for (int x = 0; x < board_.innerCorners.width; ++x)
            board.emplace_back(static_cast<float>(x * board_.squareMm), static_cast<float>(y * board_.squareMm), 0.f);
    const std::vector<std::vector<cv::Point3f>> objectPoints(imagePoints_.size(), board);
    cv::Mat k, distortion;
    std::vector<cv::Mat> rvecs, tvecs;
    // The tracker and the renderer use a pinhole camera: no tangential distortion, no higher
    // radial terms to fit to noise.
    const double rms = cv::calibrateCamera(objectPoints, imagePoints_, frameSize_, k, distortion, rvecs, tvecs,
                                           cv::CALIB_ZERO_TANGENT_DIST | cv::CALIB_FIX_K3);
    // A fit can return without an exception and still hold infinite or non-positive focal lengths.
    if (!cv::checkRange(k) || k.at<double>(0, 0) <= 0 || k.at<double>(1, 1) <= 0) {
        error = "the calibration did not converge";
        return std::nullopt;
    }
    tracking::CameraCalibration c;
    c.intrinsics = {k.at<double>(0, 0), k.at<double>(1, 1), k.at<double>(0, 2), k.at<double>(1, 2)};
    c.width = frameSize_.width;
    c.height = frameSize_.height;
    c.reprojectionError = rms;
    return c;
}

} // namespace starlume::calibrate
