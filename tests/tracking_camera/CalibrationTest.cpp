#include <gtest/gtest.h>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/tracking/CameraCalibration.h"
#include "tools/calibrate/ChessboardCalibration.h"

namespace {

using starlume::calibrate::ChessboardCalibration;

// A board of 10 x 7 squares (9 x 6 inner corners) of 25 mm, drawn at 4 pixels per millimetre with
// a white margin, seen by a camera of known intrinsics from one pose.
cv::Mat BoardView(const cv::Matx33d& k, cv::Vec3d rvec, cv::Vec3d tvec, cv::Size frame) {
    constexpr double kPixelsPerMm = 4, kSquare = 25, kMargin = 25;
    const int w = static_cast<int>((10 * kSquare + 2 * kMargin) * kPixelsPerMm);
    const int h = static_cast<int>((7 * kSquare + 2 * kMargin) * kPixelsPerMm);
    cv::Mat board(h, w, CV_8UC3, cv::Scalar::all(255));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y) % 2 == 0)
                cv::rectangle(board,
                              cv::Rect(static_cast<int>((kMargin + x * kSquare) * kPixelsPerMm),
                                       static_cast<int>((kMargin + y * kSquare) * kPixelsPerMm),
                                       static_cast<int>(kSquare * kPixelsPerMm),
                                       static_cast<int>(kSquare * kPixelsPerMm)),
                              cv::Scalar::all(0), cv::FILLED);
    // Board pixels to millimetres on the board (its first inner corner at the origin), then into
    // the camera: the homography K [r1 r2 t].
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    const double origin = kMargin + kSquare;
    const cv::Matx33d toMm(1 / kPixelsPerMm, 0, -origin, 0, 1 / kPixelsPerMm, -origin, 0, 0, 1);
    const cv::Matx33d rt(r(0, 0), r(0, 1), tvec[0], r(1, 0), r(1, 1), tvec[1], r(2, 0), r(2, 1), tvec[2]);
    cv::Mat view(frame, CV_8UC3, cv::Scalar(90, 110, 130));
    cv::warpPerspective(board, view, cv::Mat(k * rt * toMm), frame, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    return view;
}

} // namespace

TEST(ChessboardCalibrationTest, RecoversTheIntrinsicsOfTheCameraThatSawTheBoard) {
    const cv::Size frame(960, 540);
    const cv::Matx33d k(800, 0, 500, 0, 790, 260, 0, 0, 1);
    ChessboardCalibration calibration({{9, 6}, 25});
    const double tilts[][2] = {{0, 0}, {25, 0}, {-25, 10}, {10, 30}, {-15, -30}, {30, 20}};
    for (const auto& t : tilts) {
        // Tipped about the board's x and y axes (degrees), and turned a little in its plane.
        const cv::Vec3d rvec(t[0] * CV_PI / 180, t[1] * CV_PI / 180, 0.08);
        EXPECT_TRUE(calibration.AddFrame(BoardView(k, rvec, {-100, -70, 500}, frame))) << t[0] << ", " << t[1];
    }
    EXPECT_FALSE(calibration.AddFrame(cv::Mat(frame, CV_8UC3, cv::Scalar::all(128)))) << "no board in view";
    std::string error;
    auto result = calibration.Solve(error);
    ASSERT_TRUE(result) << error;
    EXPECT_NEAR(result->intrinsics.fx, 800, 8);
    EXPECT_NEAR(result->intrinsics.fy, 790, 8);
    EXPECT_NEAR(result->intrinsics.cx, 500, 8);
    EXPECT_NEAR(result->intrinsics.cy, 260, 8);
    EXPECT_EQ(result->width, 960);
    EXPECT_LT(result->reprojectionError, 1.0);
}

TEST(ChessboardCalibrationTest, TooFewViewsSayHowManyWereFound) {
    ChessboardCalibration calibration({{9, 6}, 25});
    std::string error;
    EXPECT_FALSE(calibration.Solve(error));
    EXPECT_NE(error.find("at least 3"), std::string::npos) << error;
}

// What starlume-calibrate keeps is what a camera run reads; a damaged file says so.
TEST(CameraCalibrationFileTest, KeepsTheIntrinsicsAndRefusesADamagedFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("starlume_calibration_" + std::to_string(::getpid()));
    const auto file = dir / starlume::tracking::kCalibrationFileName;
    std::string error;
    EXPECT_FALSE(starlume::tracking::LoadCameraCalibration(file, error)) << "no file: nothing, and no error";
    EXPECT_TRUE(error.empty());
    starlume::tracking::CameraCalibration c;
    c.intrinsics = {812.5, 810.25, 640.5, 359.75};
    c.width = 1280, c.height = 720, c.reprojectionError = 0.3;
    ASSERT_TRUE(starlume::tracking::SaveCameraCalibration(file, c, error)) << error;
    auto read = starlume::tracking::LoadCameraCalibration(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->intrinsics.fx, 812.5);
    EXPECT_EQ(read->intrinsics.cy, 359.75);
    EXPECT_EQ(read->width, 1280);
    std::ofstream(file) << R"({"fx": -1, "fy": 800})";
    EXPECT_FALSE(starlume::tracking::LoadCameraCalibration(file, error));
    EXPECT_NE(error.find("no intrinsics"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
    for (const char* text : {"800,800,640,360", " 800 , 801,640.5,360 "})
        EXPECT_TRUE(starlume::tracking::ParseIntrinsics(text)) << text;
    for (const char* text : {"800,800,640", "800,0,640,360", "a,b,c,d", "800,800,640,360,1", ""})
        EXPECT_FALSE(starlume::tracking::ParseIntrinsics(text)) << text;
}
