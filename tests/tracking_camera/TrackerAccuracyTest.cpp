// Detection and pose accuracy on synthetic camera sequences: one card moving slowly in front of a
// cluttered background, under the conditions a learner's webcam meets.
#include "CardFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace starlume::tracking::camera::testing {
namespace {

struct Condition {
    const char* label;
    const char* card;
    double coverage; // share of the frame the card covers face-on
    double tiltX, tiltY, roll;
    synthetic::FrameEffects effects;
    double occluded = 0;
};

void PrintTo(const Condition& c, std::ostream* os) { *os << c.label; }

class TrackerAccuracy : public ::testing::TestWithParam<Condition> {};

TEST_P(TrackerAccuracy, FindsTheRightCardWithinFivePixels) {
    const Condition& c = GetParam();
    const CardFixture& fixture = CardFixture::Shared();
    const CameraIntrinsics k = VgaIntrinsics();
    CardTracker tracker;
    ASSERT_TRUE(tracker.LoadDataset(fixture.DatasetFolder().string()));
    const cv::Mat background = synthetic::RenderClutter(kVga, 7);
    cv::RNG rng(11);

    const double z = synthetic::DistanceForCoverage(c.coverage, kVga, k);
    constexpr int kFrames = 20;
    int within = 0;
    double worstDepthError = 0;
    for (int i = 0; i < kFrames; ++i) {
        const double t = i / 30.0;
        synthetic::PlacedCard card =
            fixture.Place(c.card, synthetic::FacingRotation(c.tiltX + 3 * std::sin(t * 2), c.tiltY, c.roll + 10 * t),
                          {20 * std::sin(t * 3), 10 * t, z * (1 + 0.05 * std::sin(t * 2))});
        card.occludedShare = c.occluded;
        const synthetic::SyntheticFrame frame = synthetic::RenderFrame(background, {card}, k, c.effects, rng);
        const auto reports = tracker.ProcessFrame(ToCameraImage(frame.bgr), t);
        for (const auto& r : reports) EXPECT_EQ(r.name, c.card) << "frame " << i;
        const TargetReport* report = FindReport(reports, c.card);
        if (!report || !IsFound(report->status)) continue;
        if (CornerError(*report, frame.corners[0]) <= 5.0) ++within;
        worstDepthError = std::max(worstDepthError, std::abs(report->tvec[2] - card.tvec[2]) / card.tvec[2]);
    }
    EXPECT_GE(within, kFrames * 95 / 100) << c.label;
    EXPECT_LT(worstDepthError, 0.03) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, TrackerAccuracy,
    ::testing::Values(Condition{"clean", "Earth", 0.12, 0, 0, 0, {}},
                      Condition{"tilted", "Andromeda", 0.10, 35, -20, 25, {}},
                      Condition{"small", "Sun", 0.03, 10, 0, 0, {}},
                      Condition{
                          "motion blur", "Moon", 0.10, 0, 10, 0, {.motionBlurPixels = 5, .motionBlurDegrees = 30}},
                      Condition{"noise", "Voyager 1", 0.08, 0, 0, 0, {.noiseSigma = 8}},
                      Condition{"dim light", "Sirius", 0.10, 15, 0, 0, {.noiseSigma = 3, .brightness = 0.35}},
                      Condition{"occluded", "Ceres", 0.12, 0, 0, 0, {}, 0.35}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A card held close to a 1280x720 camera is wider than the largest size its reference features
// were taken at and taller than any one detection window: the part of it a window holds has to
// be enough to find it, at the right corners.
TEST(TrackerAccuracyHeldClose, FindsACardFillingMostOfAWideFrame) {
    const CardFixture& fixture = CardFixture::Shared();
    const cv::Size size(1280, 720);
    const CameraIntrinsics k = CameraIntrinsics::FromFieldOfView(size.width, size.height);
    CardTracker tracker;
    ASSERT_TRUE(tracker.LoadDataset(fixture.DatasetFolder().string()));
    const cv::Mat background = synthetic::RenderClutter(size, 8);
    cv::RNG rng(12);
    const double z = synthetic::DistanceForCoverage(0.3, size, k);
    constexpr int kFrames = 20;
    int within = 0;
    for (int i = 0; i < kFrames; ++i) {
        const double t = i / 30.0;
        const synthetic::PlacedCard card = fixture.Place(
            "Earth", synthetic::FacingRotation(8 + 3 * std::sin(t * 2), -5, 5 * t), {10 * std::sin(t * 3), 5 * t, z});
        const synthetic::SyntheticFrame frame = synthetic::RenderFrame(background, {card}, k, {.noiseSigma = 2}, rng);
        const auto reports = tracker.ProcessFrame(ToCameraImage(frame.bgr), t);
        for (const auto& r : reports) EXPECT_EQ(r.name, "Earth") << "frame " << i;
        const TargetReport* report = FindReport(reports, "Earth");
        if (report && IsFound(report->status) && CornerError(*report, frame.corners[0]) <= 5.0) ++within;
    }
    EXPECT_GE(within, kFrames * 90 / 100);
}

} // namespace
} // namespace starlume::tracking::camera::testing
