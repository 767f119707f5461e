// starlume-track: runs the card tracker over a camera, a video file or a folder of images and
// prints what it sees, one line per frame. It is how a user checks a camera and how the tracker
// is measured.
#include "platform/tracking/camera/CardTracker.h"
#include "platform/tracking/camera/detail/FrameSource.h"
#include "platform/tracking/camera/detail/ImageConversion.h"
#include "tools/track/ReportJson.h"

#include <CLI/CLI.hpp>
#include <opencv2/core.hpp>

#include <filesystem>
#include <iostream>

using namespace starlume::tracking::camera;

// Options are checked first, then the dataset is loaded, the source opened and frames are read
// until the limit or the end of the stream. Exit code 2 stands for bad intrinsics, 1 for a
// dataset, source or reading failure and 0 for success. Errors go to stderr, so stdout carries
// just the frame lines and can be piped.
int main(int argc, char** argv) {
    CLI::App app{"Tracks printed cards in a camera stream, a video file or a folder of images"};
    std::string dataset, video, intrinsicsText;
    // -1 marks a camera that wasn't chosen, which is told apart from webcam 0 further down.
    int camera = -1;
    double fov = kDefaultFieldOfViewDegrees;
    // A negative value means no limit.
    long long maxFrames = -1;
    bool json = false;
    int threads = 1;
    app.add_option("--dataset", dataset, "Folder holding 00_DIDA.xml and 00_DIDA.dat")->required();
    auto* videoOption = app.add_option("--video", video, "Video file or folder of images");
    // Giving both a video and a camera is refused while parsing, so the source chosen below is
    // never ambiguous.
    app.add_option("--camera", camera, "V4L2 webcam number")->excludes(videoOption);
    app.add_option("--intrinsics", intrinsicsText, "Camera intrinsics fx,fy,cx,cy in pixels");
    app.add_option("--fov", fov, "Horizontal field of view in degrees, when no intrinsics are given");
    app.add_option("--frames", maxFrames, "Stop after this many frames");
    app.add_flag("--json", json, "One JSON line per frame");
    app.add_option("--threads", threads, "Threads OpenCV may use (default 1: all work on the tracking thread)")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    cv::setNumThreads(threads);

    TrackerSettings settings;
    settings.fieldOfViewDegrees = fov;
    if (!intrinsicsText.empty()) {
        // Gives an empty result for text it can't accept, which is reported here before the slower
        // loading starts.
        settings.intrinsics = CameraIntrinsics::Parse(intrinsicsText);
        if (!settings.intrinsics) {
            std::cerr << "starlume-track: --intrinsics wants four numbers fx,fy,cx,cy with positive focal lengths\n";
            return 2;
        }
    }
    // The settings are handed over at construction, so they must be complete by this point.
    CardTracker tracker(settings);
    if (auto r = tracker.LoadDataset(dataset); !r) {
        std::cerr << "starlume-track: " << r.message << '\n';
        return 1;
    }
    if (!video.empty()) {
        // Only a file or a folder can be played; a device or a pipe would block the reader or never end.
        std::error_code ec;
        // status follows symbolic links, so a link to a device is caught too. With the error code
        // passed in, a missing path doesn't throw; it matches none of the kinds below and is left
        // for OpenFrameSource to report.
        const auto kind = std::filesystem::status(video, ec).type();
        const char* what = kind == std::filesystem::file_type::fifo     ? "a pipe"
                           : kind == std::filesystem::file_type::socket ? "a socket"
                           : kind == std::filesystem::file_type::block || kind == std::filesystem::file_type::character
                               ? "a device"
                               : nullptr;
        if (what) {
            std::cerr << "starlume-track: " << video << " is " << what << ", not a video file or a folder of images\n";
            return 1;
        }
    }
    // Without a video or a camera the first webcam is used; a negative number given by hand ends
    // up there as well.
    if (video.empty() && camera < 0) camera = 0;
    const FrameSourceChoice wanted =
        video.empty() ? FrameSourceChoice::Webcam(camera) : FrameSourceChoice::FromPath(video);
    KitResult error;
    auto source = OpenFrameSource(wanted, error);
    if (!source) {
        std::cerr << "starlume-track: " << error.message << '\n';
        return 1;
    }

    cv::Mat bgr;
    double timestamp = 0;
    long long frame = 0;
    // The limit is tested before reading, so no extra frame is taken from the source. With
    // --frames 2, frames 0 and 1 are printed and the third is never read.
    for (; (maxFrames < 0 || frame < maxFrames) && source->Read(bgr, timestamp); ++frame) {
        const auto reports = tracker.ProcessFrame(FromBgrMat(bgr), timestamp);
        if (json) {
            std::cout << starlume::tracktool::FrameReportJson(frame, reports) << '\n';
            // Still goes through ++frame in the loop header, so both output forms number frames
            // alike.
            continue;
        }
        std::cout << "frame " << frame << ':';
        for (const auto& r : reports) {
            std::cout << "  " << r.name << ' ' << ToString(r.status) << " at " << r.tvec[0] << ',' << r.tvec[1] << ','
                      << r.tvec[2] << " mm";
        }
        std::cout << '\n';
    }
    // An empty run counts as a failure unless --frames 0 asked for it. Once one frame has been
    // read, the end of the stream is a normal finish.
    if (frame == 0 && maxFrames != 0) {
        std::cerr << "starlume-track: no frame could be read from "
                  << (video.empty() ? "the camera" : video + " (no image or video frame in it decodes)") << '\n';
        return 1;
    }
    return 0;
}
