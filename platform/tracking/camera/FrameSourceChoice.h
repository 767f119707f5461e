#pragma once
// Where the camera kit takes its frames from.
#include <filesystem>
#include <string>
#include <system_error>

namespace starlume::tracking::camera {

struct FrameSourceChoice {
    enum class Kind { Webcam, VideoFile, ImageFolder };
    Kind kind = Kind::Webcam;
    int webcamIndex = 0; // V4L2 device number, for Webcam
    std::string path; // for VideoFile and ImageFolder

    static FrameSourceChoice Webcam(int index) { return {Kind::Webcam, index, {}}; }
    static FrameSourceChoice Video(std::string file) { return {Kind::VideoFile, 0, std::move(file)}; }
    static FrameSourceChoice Images(std::string folder) { return {Kind::ImageFolder, 0, std::move(folder)}; }
    // A folder is read as an image sequence, anything else as a video file.
    static FrameSourceChoice FromPath(const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_directory(path, ec) ? Images(path) : Video(path);
    }
};

} // namespace starlume::tracking::camera
