// The two command-line tools as a user runs them: starlume-cards makes a kit from a card list,
// starlume-track prints one JSON line per frame of what it sees.
#include "CardFixture.h"

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace starlume::tracking::camera::testing {
namespace {

TEST(ToolCommands, TrackPrintsOneJsonLinePerFrameWithCornersWhereTheCardIs) {
    const auto frames = FreshTempFolder("frames");
    const CardFixture& fixture = CardFixture::Shared();
    const cv::Mat background = synthetic::RenderClutter(kVga, 8);
    cv::RNG rng(4);
    std::vector<CardCorners> truth;
    for (int i = 0; i < 6; ++i) {
        const auto card =
            fixture.Place("Halley's Comet", synthetic::FacingRotation(-10, 15, 0), {-20.0 + 2 * i, 10, 250});
        const auto frame = synthetic::RenderFrame(background, {card}, VgaIntrinsics(), {}, rng);
        truth.push_back(frame.corners[0]);
        std::ostringstream name;
        name << 'f' << i << ".png";
        cv::imwrite((frames / name.str()).string(), frame.bgr);
    }
    const auto k = VgaIntrinsics();
    std::ostringstream intrinsics;
    intrinsics << k.fx << ',' << k.fy << ',' << k.cx << ',' << k.cy;
    const CommandRun run =
        RunCommand(STARLUME_TRACK_TOOL, {"--dataset", fixture.DatasetFolder().string(), "--video", frames.string(),
                                         "--intrinsics", intrinsics.str(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::istringstream lines(run.output);
    std::string line;
    int frame = 0;
    while (std::getline(lines, line)) {
        const auto json = nlohmann::json::parse(line);
        EXPECT_EQ(json["frame"], frame);
        ASSERT_EQ(json["targets"].size(), 1u) << line;
        const auto& target = json["targets"][0];
        EXPECT_EQ(target["name"], "Halley's Comet");
        EXPECT_EQ(target["status"], frame == 0 ? "DETECTED" : "TRACKED");
        EXPECT_NEAR(target["tvec"][2].get<double>(), 250, 8);
        ASSERT_EQ(target["rvec"].size(), 3u);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(target["corners"][c][0].get<double>(), truth[frame][c].x, 5) << "frame " << frame;
            EXPECT_NEAR(target["corners"][c][1].get<double>(), truth[frame][c].y, 5) << "frame " << frame;
        }
        ++frame;
    }
    EXPECT_EQ(frame, 6);
    std::filesystem::remove_all(frames);
}

TEST(ToolCommands, FailWithAMessageOnBadInput) {
    const auto folder = FreshTempFolder("badinput");
    std::ofstream(folder / "cards.json") << "[{\"name\": \"Earth\"";
    ::mkfifo((folder / "pipe.avi").c_str(), 0600);
    std::filesystem::create_directories(folder / "undecodable");
    std::ofstream(folder / "undecodable" / "frame.png") << "not a picture";
    const std::string dataset = CardFixture::Shared().DatasetFolder().string();
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {STARLUME_TRACK_TOOL, {"--dataset", folder.string(), "--video", folder.string()}, "cannot open"},
        {STARLUME_TRACK_TOOL,
         {"--dataset", CardFixture::Shared().DatasetFolder().string(), "--video", (folder / "x.avi").string()},
         "No such video file"},
        {STARLUME_TRACK_TOOL,
         {"--dataset", CardFixture::Shared().DatasetFolder().string(), "--intrinsics", "1,2,3"},
         "--intrinsics"},
        {STARLUME_TRACK_TOOL, {"--dataset", dataset, "--video", "/dev/zero"}, "is a device"},
        {STARLUME_TRACK_TOOL, {"--dataset", dataset, "--video", (folder / "pipe.avi").string()}, "is a pipe"},
        {STARLUME_TRACK_TOOL,
         {"--dataset", dataset, "--video", (folder / "undecodable").string()},
         "no frame could be read"},
        {STARLUME_CARDS_TOOL,
         {"--out", (folder / "out").string(), "--cards", (folder / "cards.json").string()},
         "not valid JSON"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunCommand(c.tool, c.arguments);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace starlume::tracking::camera::testing
