#include "platform/tracking/camera/detail/FrameSource.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

namespace starlume::tracking::camera {
namespace {

constexpr double kImageSequenceRate = 30.0;

class CaptureSource final : public FrameSource {
public:
    CaptureSource(cv::VideoCapture capture, bool live) : capture_(std::move(capture)), live_(live) {
        rate_ = live ? 0.0 : capture_.get(cv::CAP_PROP_FPS);
        if (!(rate_ > 0 && rate_ < 1000)) rate_ = live ? 0.0 : kImageSequenceRate;
        start_ = std::chrono::steady_clock::now();
    }
    bool Read(cv::Mat& bgr, double& timestamp) override {
        if (!capture_.read(bgr) || bgr.empty()) return false;
        if (live_) {
            timestamp = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        } else {
            timestamp = static_cast<double>(frame_) / rate_;
        }
        ++frame_;
        return true;
    }
    double PlaybackRate() const override { return rate_; }
    bool Live() const override { return live_; }

private:
    cv::VideoCapture capture_;
    bool live_;
    double rate_ = 0;
    long long frame_ = 0;
    std::chrono::steady_clock::time_point start_;
};

class ImageFolderSource final : public FrameSource {
public:
    explicit ImageFolderSource(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}
    bool Read(cv::Mat& bgr, double& timestamp) override {
        while (next_ < files_.size()) {
            const std::size_t index = next_++;
            bgr = cv::imread(files_[index].string(), cv::IMREAD_COLOR);
            if (bgr.empty()) continue; // an unreadable picture in the folder is skipped
            timestamp = static_cast<double>(index) / kImageSequenceRate;
            return true;
        }
        return false;
    }
    double PlaybackRate() const override { return kImageSequenceRate; }
    bool Live() const override { return false; }

private:
    std::vector<std::filesystem::path> files_;
    std::size_t next_ = 0;
};

bool IsImageFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".pgm" || ext == ".ppm";
}

std::unique_ptr<FrameSource> OpenWebcam(int index, KitResult& error) {
    const std::string device = "/dev/video" + std::to_string(index);
    std::error_code ec;
    if (index < 0 || !std::filesystem::exists(device, ec)) {
        error = KitResult::Failure("No camera attached (no " + device + "). Connect a webcam or play a video file.");
        return nullptr;
    }
    cv::VideoCapture capture(index, cv::CAP_V4L2);
    if (!capture.isOpened()) {
        error =
            KitResult::Failure("The camera " + device + " could not be opened: it may be in use by another program.");
        return nullptr;
    }
    return std::make_unique<CaptureSource>(std::move(capture), true);
}

std::unique_ptr<FrameSource> OpenVideo(const std::string& path, KitResult& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = KitResult::Failure("No such video file: " + path);
        return nullptr;
    }
    cv::VideoCapture capture(path, cv::CAP_ANY);
    if (!capture.isOpened()) {
        error = KitResult::Failure("Cannot play the video file " + path + " (unknown format?)");
        return nullptr;
    }
    return std::make_unique<CaptureSource>(std::move(capture), false);
}

std::unique_ptr<FrameSource> OpenImageFolder(const std::string& path, KitResult& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsImageFile(it->path())) files.push_back(it->path());
    }
    if (ec) {
        error = KitResult::Failure("Cannot read the image folder " + path + ": " + ec.message());
        return nullptr;
    }
    if (files.empty()) {
        error = KitResult::Failure("The image folder " + path + " holds no pictures");
        return nullptr;
    }
    std::sort(files.begin(), files.end());
    return std::make_unique<ImageFolderSource>(std::move(files));
}

} // namespace

std::unique_ptr<FrameSource> OpenFrameSource(const FrameSourceChoice& source, KitResult& error) {
    error = KitResult::Success();
    switch (source.kind) {
    case FrameSourceChoice::Kind::Webcam: return OpenWebcam(source.webcamIndex, error);
    case FrameSourceChoice::Kind::VideoFile: return OpenVideo(source.path, error);
    case FrameSourceChoice::Kind::ImageFolder: return OpenImageFolder(source.path, error);
    }
    error = KitResult::Failure("unknown frame source");
    return nullptr;
}

} // namespace starlume::tracking::camera
