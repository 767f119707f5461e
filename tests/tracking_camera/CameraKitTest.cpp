// The threaded camera kit: frames from an image folder or a video file reach the tracker on the
// kit's thread, and status changes, poses and the background image reach the caller; a missing
// camera or file is a message, not a failure.
#include "CardFixture.h"

#include "platform/tracking/camera/CameraKit.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace starlume::tracking::camera::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kFrames = 10;

// Writes a short sequence of a card held in front of clutter; returns the source to play it.
FrameSourceChoice WriteSequence(const std::filesystem::path& folder, bool asVideo) {
    const CardFixture& fixture = CardFixture::Shared();
    const cv::Mat background = synthetic::RenderClutter(kVga, 21);
    cv::RNG rng(2);
    cv::VideoWriter video;
    if (asVideo) video.open((folder / "cards.avi").string(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 30, kVga);
    for (int i = 0; i < kFrames; ++i) {
        const auto card = fixture.Place("Earth", synthetic::FacingRotation(10, 0, i), {i * 1.0, 0, 260});
        const auto frame = synthetic::RenderFrame(background, {card}, VgaIntrinsics(), {.noiseSigma = 2}, rng);
        if (asVideo) {
            video.write(frame.bgr);
        } else {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%03d.png", i);
            cv::imwrite((folder / name).string(), frame.bgr);
        }
    }
    return asVideo ? FrameSourceChoice::Video((folder / "cards.avi").string())
                   : FrameSourceChoice::Images(folder.string());
}

class CameraKitPlayback : public ::testing::TestWithParam<bool> {};

TEST_P(CameraKitPlayback, DeliversStatusChangesPosesAndTheLatestFrame) {
    const auto folder = FreshTempFolder("kit");
    CameraKitSettings settings;
    settings.source = WriteSequence(folder, GetParam());
    settings.realTimePlayback = false;
    CameraKit kit(settings);
    ASSERT_TRUE(kit.LoadDataset(CardFixture::Shared().DatasetFolder().string()));
    EXPECT_EQ(kit.LatestFrame(), nullptr);

    const KitResult started = kit.Start();
    ASSERT_TRUE(started) << started.message;
    EXPECT_TRUE(kit.Running());
    EXPECT_TRUE(kit.WaitForFrames(kFrames, 60s));
    EXPECT_TRUE(kit.WaitForFrames(kFrames + 1, 60s) == false && kit.SourceEnded());

    const TrackingUpdate update = kit.TakeReports();
    EXPECT_EQ(update.framesProcessed, static_cast<std::uint64_t>(kFrames));
    ASSERT_FALSE(update.statusChanges.empty());
    EXPECT_EQ(update.statusChanges[0].name, "Earth");
    EXPECT_EQ(update.statusChanges[0].status, TrackingStatus::DETECTED);
    ASSERT_EQ(update.poses.size(), 1u);
    EXPECT_EQ(update.poses[0].status, TrackingStatus::TRACKED);
    EXPECT_NEAR(update.poses[0].tvec[2], 260, 10);
    const auto frame = kit.LatestFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, kVga.width);
    EXPECT_EQ(frame->height, kVga.height);
    EXPECT_TRUE(kit.TakeReports().statusChanges.empty()); // taken once

    kit.Stop();
    EXPECT_FALSE(kit.Running());
    const TrackingUpdate stopped = kit.TakeReports();
    ASSERT_EQ(stopped.statusChanges.size(), 1u);
    EXPECT_EQ(stopped.statusChanges[0].status, TrackingStatus::NO_POSE);
    EXPECT_TRUE(stopped.poses.empty());
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Sources, CameraKitPlayback, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "VideoFile" : "ImageFolder"; });

TEST(CameraKit, AMissingCameraOrFileIsAMessageAndTheKitStaysUsable) {
    const auto empty = FreshTempFolder("empty");
    const struct {
        FrameSourceChoice source;
        const char* says;
    } cases[] = {
        {FrameSourceChoice::Webcam(63), "No camera attached"},
        {FrameSourceChoice::Video((empty / "none.avi").string()), "No such video file"},
        {FrameSourceChoice::Images(empty.string()), "holds no pictures"},
        {FrameSourceChoice::Images((empty / "absent").string()), "Cannot read the image folder"},
    };
    for (const auto& c : cases) {
        CameraKit kit({c.source, {}, false});
        const KitResult result = kit.Start();
        EXPECT_FALSE(result);
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        EXPECT_FALSE(kit.Running());
        EXPECT_EQ(kit.LatestFrame(), nullptr);
        EXPECT_TRUE(kit.TakeReports().statusChanges.empty());
        kit.Stop(); // harmless when never started
    }
    std::filesystem::remove_all(empty);
}

} // namespace
} // namespace starlume::tracking::camera::testing
