// starlume-footage: composes camera footage from the printed card designs: cards lying on a
// table top at known poses, seen by a camera that sways a little from frame to frame, written as
// a video file (or a folder of PNG frames). The camera's intrinsics are printed, so a run of
// `starlume --video` can be given the same with --intrinsics (they are also the application's
// default: a 60 degree horizontal field of view, principal point at the centre).
#include <CLI/CLI.hpp>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/tracking/camera/synthetic/SyntheticScene.h"
#include "tools/footage/TableTop.h"

namespace synthetic = starlume::tracking::camera::synthetic;

int main(int argc, char** argv) {
    CLI::App app{"Composes camera footage of printed cards lying on a table"};
    std::string cardsDir, out;
    std::vector<std::string> names{"Earth"};
    int width = 1280, height = 720, frames = 90;
    double distance = 320, tilt = -40;
    app.add_option("--cards", cardsDir, "The card designs (starlume-cards' cards/ folder)")->required();
    app.add_option("--out", out, "A video file (.avi, .mp4) or a folder for PNG frames")->required();
    app.add_option("--card", names, "The cards on the table, left to right (default: Earth)");
    app.add_option("--width", width)->check(CLI::Range(64, 8192));
    app.add_option("--height", height)->check(CLI::Range(64, 8192));
    app.add_option("--frames", frames, "Frames at 30 per second (default 90)")->check(CLI::Range(1, 100000));
    app.add_option("--distance", distance, "Millimetres from the camera to the first card (default 320)");
    app.add_option("--tilt", tilt,
                   "Degrees the cards lie tipped back from facing the camera (default -40: the top edge away)");
    CLI11_PARSE(app, argc, argv);

    const auto k = starlume::tracking::camera::CameraIntrinsics::FromFieldOfView(width, height);
    std::vector<cv::Mat> designs;
    for (const std::string& name : names) {
        std::string stem;
        for (char c : name) stem += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
        cv::Mat design = cv::imread((std::filesystem::path(cardsDir) / (stem + ".png")).string(), cv::IMREAD_COLOR);
        if (design.empty()) {
            std::cerr << "starlume-footage: no design for the card " << name << " in " << cardsDir << "\n";
            return 1;
        }
        designs.push_back(design);
    }
    const cv::Mat table = starlume::footage::RenderTableTop({width, height}, 7);

    const bool video = std::filesystem::path(out).has_extension();
    cv::VideoWriter writer;
    if (video) {
        writer.open(out, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 30, cv::Size(width, height));
        if (!writer.isOpened()) {
            std::cerr << "starlume-footage: cannot write the video " << out << "\n";
            return 1;
        }
    } else {
        std::filesystem::create_directories(out);
    }
    cv::RNG rng(11);
    for (int f = 0; f < frames; ++f) {
        // A hand-held camera: a slow sway of a few millimetres and a degree or two.
        const double t = f / 30.0;
        const double swayX = 6 * std::sin(t * 1.3), swayY = 4 * std::sin(t * 0.9 + 1), turn = 1.5 * std::sin(t * 0.7);
        std::vector<synthetic::PlacedCard> cards;
        for (std::size_t i = 0; i < designs.size(); ++i) {
            synthetic::PlacedCard card;
            card.design = designs[i];
            const double across = (static_cast<double>(i) - (designs.size() - 1) / 2.0) * 90;
            card.rvec = synthetic::FacingRotation(tilt, 0, turn);
            card.tvec = cv::Vec3d(across + swayX, 25 + swayY, distance);
            cards.push_back(card);
        }
        synthetic::FrameEffects effects;
        effects.noiseSigma = 2;
        const synthetic::SyntheticFrame frame = synthetic::RenderFrame(table, cards, k, effects, rng);
        if (video) writer.write(frame.bgr);
        else cv::imwrite((std::filesystem::path(out) / cv::format("frame_%05d.png", f)).string(), frame.bgr);
    }
    std::cout << "starlume-footage: " << frames << " frames written to " << out << "; intrinsics " << k.fx << ","
              << k.fy << "," << k.cx << "," << k.cy << "\n";
    return 0;
}
