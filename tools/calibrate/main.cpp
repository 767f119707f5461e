// starlume-calibrate: reads footage of a printed chessboard held in front of the camera (a video
// file or a folder of pictures), measures the camera's intrinsics and keeps them in the data
// folder's camera-calibration.json, which runs with --camera or --video then use.
#include <CLI/CLI.hpp>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/services/Folders.h"
#include "tools/calibrate/ChessboardCalibration.h"

// Turns the options into a board description, feeds pictures from a folder or frames from a video
// to the calibration until 40 views are kept or the source ends, then solves and saves. The chosen
// data folder has to be set before the result's path is built. A video that cannot be opened, a
// failed fit or a failed save prints a message and ends with 1, and saving is tried only after the
// fit has succeeded.
int main(int argc, char** argv) {
    CLI::App app{"Measures the camera's intrinsics from footage of a printed chessboard"};
    std::string video, data;
    int across = 9, down = 6, every = 5;
    double squareMm = 25;
    app.add_option("--video", video, "A video file or a folder of pictures of the chessboard")->required();
    app.add_option("--data", data, "The data folder to keep the calibration in (default: the user's)");
    app.add_option("--corners-across", across, "Inner corners across the board (default 9)")->check(CLI::Range(2, 64));
    app.add_option("--corners-down", down, "Inner corners down the board (default 6)")->check(CLI::Range(2, 64));
    app.add_option("--square", squareMm, "Side of one square in millimetres (default 25)")->check(CLI::PositiveNumber);
    app.add_option("--every", every, "Look at every Nth frame of a video (default 5)")->check(CLI::Range(1, 1000));
    CLI11_PARSE(app, argc, argv);
    if (!data.empty()) sl::Folders::SetDataFolder(data);

    starlume::calibrate::ChessboardCalibration calibration({{across, down}, squareMm});
    constexpr std::size_t kMostViews = 40;
    std::size_t frames = 0;
    if (std::filesystem::is_directory(video)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(video)) files.push_back(entry.path());
        // Directory order is unspecified; sorting makes the run repeatable, as the first view kept
        // fixes the picture size and the cap can leave later files out.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (calibration.views() >= kMostViews) break;
            ++frames;
            // A file that is no picture yields an empty image, which AddFrame turns down; it still
            // counts as read.
            calibration.AddFrame(cv::imread(file.string(), cv::IMREAD_COLOR));
        }
    } else {
        cv::VideoCapture capture(video);
        if (!capture.isOpened()) {
            std::cerr << "starlume-calibrate: cannot read the video " << video << "\n";
            return 1;
        }
        cv::Mat frame;
        // The frame is read before the cap is tested, so one frame after the 40th view may be
        // fetched but is neither counted nor looked at.
        for (int n = 0; capture.read(frame) && calibration.views() < kMostViews; ++n) {
            ++frames;
            // With every at 5, frames 0, 5, 10 and so on are tried; neighbouring frames show
            // almost the same view and would use up the cap.
            if (n % every == 0) calibration.AddFrame(frame);
        }
    }
    std::string error;
    auto result = calibration.Solve(error);
    if (!result) {
        std::cerr << "starlume-calibrate: " << error << " (" << frames << " frames read)\n";
        return 1;
    }
    const auto file = sl::Folders::DataFolder() / starlume::tracking::kCalibrationFileName;
    if (!starlume::tracking::SaveCameraCalibration(file, *result, error)) {
        std::cerr << "starlume-calibrate: " << error << "\n";
        return 1;
    }
    const auto& k = result->intrinsics;
    std::cout << "starlume-calibrate: " << calibration.views() << " views; intrinsics " << k.fx << "," << k.fy << ","
              << k.cx << "," << k.cy << " for " << result->width << "x" << result->height << " (error "
              << result->reprojectionError << " px); kept in " << file.string() << "\n";
    return 0;
}
