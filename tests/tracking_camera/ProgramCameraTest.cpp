// The starlume program with a camera as a user runs it: the camera kit is a module loaded only
// for --camera and --video, a run without them loads no OpenCV, a missing module is a clear
// message and a failed exit, and a run that plays a video exits cleanly every time while the
// capture thread is busy.
#include "CardFixture.h"

#include <opencv2/videoio.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace starlume::tracking::camera::testing {
namespace {

// A short clip of a card held in front of clutter.
std::filesystem::path WriteClip(const std::filesystem::path& folder) {
    const CardFixture& fixture = CardFixture::Shared();
    const cv::Mat background = synthetic::RenderClutter(kVga, 12);
    cv::RNG rng(7);
    const auto path = folder / "cards.avi";
    cv::VideoWriter video(path.string(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 30, kVga);
    for (int i = 0; i < 30; ++i) {
        const auto card = fixture.Place("Earth", synthetic::FacingRotation(10, 0, i), {i * 1.0, 0, 260});
        video.write(synthetic::RenderFrame(background, {card}, VgaIntrinsics(), {.noiseSigma = 2}, rng).bgr);
    }
    return path;
}

// Opens the card scene, where the shell starts the camera, and runs a second of frames there.
std::filesystem::path WriteCardSceneScript(const std::filesystem::path& folder) {
    const auto path = folder / "card-scene.json";
    std::ofstream(path) << R"([{"load": "Main Menu"},
        {"wait_until": "scene:Combined AR Scene", "equals": true},
        {"seconds": 1}])";
    return path;
}

class ProgramWithCamera : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshTempFolder("program");
        clip_ = WriteClip(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"--headless", "--data", (folder_ / "data").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    std::filesystem::path folder_, clip_;
};

TEST_F(ProgramWithCamera, ExitsCleanlyEveryTimeWhileTheCaptureThreadIsBusy) {
    const std::string script = WriteCardSceneScript(folder_).string();
    for (int run = 0; run < 5; ++run) {
        const CommandRun r = RunCommand(STARLUME_PROGRAM, Headless({"--video", clip_.string(), "--script", script}));
        EXPECT_EQ(r.exitCode, 0) << "run " << run << ":\n" << r.output;
    }
    const CommandRun plain =
        RunCommand(STARLUME_PROGRAM, Headless({"--video", clip_.string(), "--camera-threads", "2", "--seconds", "1"}));
    EXPECT_EQ(plain.exitCode, 0) << plain.output;
}

TEST_F(ProgramWithCamera, LoadsOpenCvOnlyWhenAskedForACamera) {
    // The dynamic loader lists every library it opens.
    const CommandRun without = RunCommand(STARLUME_PROGRAM, Headless({"--seconds", "0.1"}), "LD_DEBUG=files");
    ASSERT_EQ(without.exitCode, 0) << without.output;
    EXPECT_EQ(without.output.find("libopencv"), std::string::npos);
    const CommandRun with =
        RunCommand(STARLUME_PROGRAM, Headless({"--video", clip_.string(), "--seconds", "0.1"}), "LD_DEBUG=files");
    ASSERT_EQ(with.exitCode, 0) << with.output;
    EXPECT_NE(with.output.find("libopencv"), std::string::npos);
}

TEST_F(ProgramWithCamera, AMissingOrBrokenModuleIsAMessageAndAFailedExit) {
    std::ofstream(folder_ / "broken.so") << "not a shared library";
    const struct {
        std::string module;
        std::vector<std::string> source;
        const char* says;
    } cases[] = {
        {(folder_ / "absent.so").string(), {"--video", clip_.string()}, "the camera kit is not installed"},
        {(folder_ / "absent.so").string(), {"--camera", "0"}, "the camera kit is not installed"},
        {(folder_ / "broken.so").string(), {"--video", clip_.string()}, "the camera kit could not be loaded"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.source;
        arguments.insert(arguments.end(), {"--seconds", "0.1"});
        const CommandRun r = RunCommand(STARLUME_PROGRAM, Headless(arguments), "STARLUME_CAMERA_MODULE=" + c.module);
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // Without a camera the module is never looked for.
    const CommandRun r = RunCommand(STARLUME_PROGRAM, Headless({"--seconds", "0.1"}),
                                    "STARLUME_CAMERA_MODULE=" + (folder_ / "absent.so").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ProgramHelp, DocumentsTheCameraOptions) {
    const CommandRun r = RunCommand(STARLUME_PROGRAM, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--camera", "--video", "--camera-threads"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

} // namespace
} // namespace starlume::tracking::camera::testing
