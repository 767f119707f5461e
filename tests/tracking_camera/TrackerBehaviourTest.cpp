// How the tracker behaves over time and across cards: several cards at once, no false reports,
// steadiness of a card held still, no lag behind a moving card, loss and recovery.
#include "CardFixture.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace starlume::tracking::camera::testing {
namespace {

class TrackerBehaviour : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tracker.LoadDataset(fixture.DatasetFolder().string())); }

    std::vector<TargetReport> Show(const std::vector<synthetic::PlacedCard>& cards,
                                   const synthetic::FrameEffects& effects = {},
                                   std::vector<CardCorners>* truth = nullptr) {
        const auto frame = synthetic::RenderFrame(background, cards, k, effects, rng);
        if (truth) *truth = frame.corners;
        const double t = frameIndex++ / 30.0;
        return tracker.ProcessFrame(ToCameraImage(frame.bgr), t);
    }

    const CardFixture& fixture = CardFixture::Shared();
    const CameraIntrinsics k = VgaIntrinsics();
    const cv::Mat background = synthetic::RenderClutter(kVga, 3);
    cv::RNG rng{5};
    CardTracker tracker;
    int frameIndex = 0;
};

TEST_F(TrackerBehaviour, FindsNineCardsAtOnceEachByItsOwnName) {
    std::vector<synthetic::PlacedCard> cards;
    for (int i = 0; i < 9; ++i) {
        const cv::Vec3d at((i % 3 - 1) * 75.0, (i / 3 - 1) * 100.0, 420.0);
        cards.push_back(
            fixture.Place(fixture.Cards()[static_cast<std::size_t>(i)].name, synthetic::FacingRotation(5, -5, 3), at));
    }
    std::vector<CardCorners> truth;
    std::vector<TargetReport> reports;
    for (int i = 0; i < 12; ++i) reports = Show(cards, {.noiseSigma = 2}, &truth);
    ASSERT_EQ(reports.size(), 9u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TargetReport* r = FindReport(reports, fixture.Cards()[i].name);
        ASSERT_NE(r, nullptr) << fixture.Cards()[i].name;
        EXPECT_TRUE(IsFound(r->status));
        EXPECT_LT(CornerError(*r, truth[i]), 5.0) << r->name;
    }
}

TEST_F(TrackerBehaviour, ReportsNothingOnClutterOrOnACardItDoesNotKnow) {
    const cv::Mat stranger = cv::Mat(fixture.Card("Earth").design.size(), CV_8UC3);
    cv::RNG paint(99);
    paint.fill(stranger, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(stranger, stranger, cv::Size(0, 0), 3);
    synthetic::PlacedCard unknown = fixture.Place("Earth", synthetic::FacingRotation(0, 0, 0), {0, 0, 250});
    unknown.design = stranger;
    for (int i = 0; i < 16; ++i) {
        const cv::Mat clutter = synthetic::RenderClutter(kVga, 100 + static_cast<std::uint64_t>(i));
        std::vector<synthetic::PlacedCard> cards;
        if (i % 2) cards.push_back(unknown);
        const auto frame = synthetic::RenderFrame(clutter, cards, k, {.noiseSigma = 4}, rng);
        EXPECT_TRUE(tracker.ProcessFrame(ToCameraImage(frame.bgr), i / 30.0).empty()) << "frame " << i;
    }
}

double RotationAngleDegrees(const cv::Vec3d& a, const cv::Vec3d& b) {
    cv::Matx33d ra, rb;
    cv::Rodrigues(a, ra);
    cv::Rodrigues(b, rb);
    cv::Vec3d relative;
    cv::Rodrigues(cv::Mat(ra * rb.t()), relative);
    return cv::norm(relative) * 180 / std::numbers::pi;
}

TEST_F(TrackerBehaviour, ACardHeldStillAt300MillimetresIsSteadyAndDoesNotFlicker) {
    const auto card = fixture.Place("Andromeda", synthetic::FacingRotation(20, 10, 5), {10, -5, 300});
    std::vector<TargetReport> poses;
    std::vector<TrackingStatus> statuses;
    for (int i = 0; i < 36; ++i) {
        const auto reports = Show({card}, {.noiseSigma = 5});
        ASSERT_EQ(reports.size(), 1u) << "frame " << i;
        statuses.push_back(reports[0].status);
        if (i >= 6) poses.push_back(reports[0]); // one second after settling
    }
    EXPECT_EQ(statuses.front(), TrackingStatus::DETECTED);
    for (std::size_t i = 1; i < statuses.size(); ++i) EXPECT_EQ(statuses[i], TrackingStatus::TRACKED) << "frame " << i;

    cv::Vec3d mean(0, 0, 0), meanR(0, 0, 0);
    for (const auto& p : poses) {
        mean += cv::Vec3d(p.tvec[0], p.tvec[1], p.tvec[2]) / double(poses.size());
        meanR += cv::Vec3d(p.rvec[0], p.rvec[1], p.rvec[2]) / double(poses.size());
    }
    double positionVariance = 0, angleVariance = 0;
    for (const auto& p : poses) {
        const cv::Vec3d d = cv::Vec3d(p.tvec[0], p.tvec[1], p.tvec[2]) - mean;
        positionVariance += d.dot(d) / double(poses.size());
        const double angle = RotationAngleDegrees(cv::Vec3d(p.rvec[0], p.rvec[1], p.rvec[2]), meanR);
        angleVariance += angle * angle / double(poses.size());
    }
    EXPECT_LT(std::sqrt(positionVariance), 0.5);
    EXPECT_LT(std::sqrt(angleVariance), 0.3);
    EXPECT_LT(cv::norm(mean - card.tvec), 6.0); // and right, not just steady
}

TEST_F(TrackerBehaviour, FollowsAMovingCardWithinTwoFramesOfLag) {
    constexpr double kStepMm = 3.0; // per frame: 90 mm/s sideways at 300 mm
    double lagSum = 0;
    int measured = 0;
    for (int i = 0; i < 30; ++i) {
        const cv::Vec3d at(-45 + kStepMm * i, 0, 300);
        const auto reports = Show({fixture.Place("Moon", synthetic::FacingRotation(10, 0, 0), at)}, {.noiseSigma = 3});
        ASSERT_EQ(reports.size(), 1u) << "frame " << i;
        EXPECT_TRUE(IsFound(reports[0].status));
        if (i < 8) continue;
        lagSum += (at[0] - reports[0].tvec[0]) / kStepMm;
        ++measured;
    }
    EXPECT_LT(lagSum / measured, 2.0);
    EXPECT_GT(lagSum / measured, -1.0); // no overshoot either
}

TEST_F(TrackerBehaviour, HoldsABrieflyLostCardThenReportsItGoneOnceAndFindsItAgain) {
    const auto card = fixture.Place("Sirius", synthetic::FacingRotation(0, 0, 0), {0, 0, 280});
    std::vector<std::vector<TargetReport>> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(Show({card}));
    for (int i = 0; i < 20; ++i) frames.push_back(Show({}));
    for (int i = 0; i < 4; ++i) frames.push_back(Show({card}));

    int foundEvents = 0, lostReports = 0;
    bool found = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool nowFound = !frames[i].empty() && IsFound(frames[i][0].status);
        if (nowFound && !found) ++foundEvents;
        found = nowFound;
        for (const auto& r : frames[i]) lostReports += r.status == TrackingStatus::NO_POSE;
        if (i >= 8 && i < 11) {
            ASSERT_EQ(frames[i].size(), 1u);
            EXPECT_EQ(frames[i][0].status, TrackingStatus::EXTENDED_TRACKED) << "frame " << i;
        }
        if (i >= 24 && i < 28) {
            EXPECT_TRUE(frames[i].empty()) << "frame " << i;
        }
    }
    EXPECT_EQ(foundEvents, 2);
    EXPECT_EQ(lostReports, 1);
    ASSERT_FALSE(frames[28].empty()); // found again on its first frame back
    EXPECT_EQ(frames[28][0].status, TrackingStatus::DETECTED);
}

TEST_F(TrackerBehaviour, SkipsImagesWhoseBufferDoesNotMatchTheirSizeAndTakesGreyOnes) {
    CameraImage broken;
    broken.width = 640;
    broken.height = 480;
    broken.stride = 640 * 3;
    broken.pixels.resize(1000);
    EXPECT_TRUE(tracker.ProcessFrame(broken, 0).empty());

    const auto frame = synthetic::RenderFrame(
        background, {fixture.Place("Earth", synthetic::FacingRotation(0, 0, 0), {0, 0, 250})}, k, {}, rng);
    cv::Mat grey;
    cv::cvtColor(frame.bgr, grey, cv::COLOR_BGR2GRAY);
    CameraImage image;
    image.width = grey.cols;
    image.height = grey.rows;
    image.stride = grey.cols;
    image.format = PixelFormat::Grey;
    image.pixels.assign(grey.data, grey.data + grey.total());
    const auto reports = tracker.ProcessFrame(image, 1.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Earth");
}

} // namespace
} // namespace starlume::tracking::camera::testing
