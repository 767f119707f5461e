#include "platform/tracking/camera/CardTracker.h"

#include "platform/tracking/camera/detail/CardAlignment.h"
#include "platform/tracking/camera/detail/CardDetector.h"
#include "platform/tracking/camera/detail/CardFlow.h"
#include "platform/tracking/camera/detail/CardPose.h"
#include "platform/tracking/camera/detail/CardQuad.h"
#include "platform/tracking/camera/detail/Dataset.h"
#include "platform/tracking/camera/detail/DetectionWindows.h"
#include "platform/tracking/camera/detail/ImageConversion.h"
#include "platform/tracking/camera/detail/OneEuroFilter.h"
#include "platform/tracking/camera/detail/TargetStatusMachine.h"

#include <opencv2/imgproc.hpp>

#include <array>

namespace starlume::tracking::camera {
namespace {

// A card found on fewer points than this is weak.
constexpr std::size_t kGoodPoints = 20;
// When fewer than this share of a card's anchor points are still followed (the card turned,
// moved closer or is partly covered), new points are picked in the current frame.
constexpr double kReanchorShare = 0.6;
constexpr double kDefaultFrameSeconds = 1.0 / 30.0;
// Pixels one frame's detection window may hold: a 640x480 frame is searched whole every frame,
// a 1280x720 one a sixth at a time (so that a frame with nothing in view costs no more than one
// following a card).
constexpr double kWindowPixels = 1.03 * 640 * 480;
// Corner smoothing, in pixels: steady below about a pixel per frame, no visible lag above.
constexpr OneEuroParameters kCornerSmoothing{.minCutoffHz = 1.5, .speedCoefficient = 0.3, .derivativeCutoffHz = 3.0};

class CornerSmoother {
public:
    CardCorners Filter(const CardCorners& raw, double dt) {
        CardCorners out;
        for (int i = 0; i < 4; ++i) {
            out[i].x = static_cast<float>(filters_[2 * i].Filter(raw[i].x, dt));
            out[i].y = static_cast<float>(filters_[2 * i + 1].Filter(raw[i].y, dt));
        }
        return out;
    }
    void Reset() {
        for (auto& f : filters_) f.Reset();
    }

private:
    std::array<OneEuroFilter, 8> filters_{OneEuroFilter(kCornerSmoothing), OneEuroFilter(kCornerSmoothing),
                                          OneEuroFilter(kCornerSmoothing), OneEuroFilter(kCornerSmoothing),
                                          OneEuroFilter(kCornerSmoothing), OneEuroFilter(kCornerSmoothing),
                                          OneEuroFilter(kCornerSmoothing), OneEuroFilter(kCornerSmoothing)};
};

struct CardTrack {
    TargetStatusMachine status;
    CardAnchor anchor;
    cv::Matx33d referenceToImage;
    CornerSmoother smoother;
    CardCorners corners{};
    CardPose pose;
    bool hasPose = false;

    bool Followed() const { return !anchor.Empty(); }
    void Lose() { anchor = {}; }
    void Forget() {
        Lose();
        smoother.Reset();
        hasPose = false;
    }
};

TargetReport MakeReport(const std::string& name, const CardTrack& track) {
    TargetReport report;
    report.name = name;
    report.status = track.status.Status();
    for (int i = 0; i < 3; ++i) {
        report.rvec[i] = track.pose.rvec[i];
        report.tvec[i] = track.pose.tvec[i];
    }
    for (int i = 0; i < 4; ++i) report.corners[i] = {track.corners[i].x, track.corners[i].y};
    return report;
}

} // namespace

struct CardTracker::Impl {
    TrackerSettings settings;
    std::vector<TargetFeatures> targets;
    std::vector<CardTrack> tracks;
    CardDetector detector;
    cv::Size frameSize;
    double previousTimestamp = 0;
    bool hasTimestamp = false;
    long long frameIndex = 0;
    long long lastDetection = -1000000;
    std::vector<cv::Rect> windows;
    std::size_t nextWindow = 0;
    cv::Mat grey; // scratch: the frame in grey (the flow pyramid copies it)
    cv::Mat unfollowed; // scratch: the frame minus the followed cards
    std::vector<cv::Point> polygon; // scratch
    std::vector<bool> followed; // scratch: per target, whether it is followed

    CameraIntrinsics Intrinsics() const {
        if (settings.intrinsics && settings.intrinsics->Valid()) return *settings.intrinsics;
        return CameraIntrinsics::FromFieldOfView(frameSize.width, frameSize.height, settings.fieldOfViewDegrees);
    }

    double FrameSeconds(double timestamp) {
        double dt = kDefaultFrameSeconds;
        if (hasTimestamp && timestamp > previousTimestamp && timestamp - previousTimestamp < 1.0)
            dt = timestamp - previousTimestamp;
        previousTimestamp = timestamp;
        hasTimestamp = true;
        return dt;
    }

    void ResetTracks() { tracks.assign(targets.size(), CardTrack()); }

    bool DetectionDue() const {
        bool anyFollowed = false;
        for (const auto& t : tracks) {
            if (!t.Followed() && t.status.Status() != TrackingStatus::NO_POSE) return true; // recently lost
            anyFollowed = anyFollowed || t.Followed();
        }
        return !anyFollowed || frameIndex - lastDetection >= settings.detectionInterval;
    }

    // The frame minus the cards already followed (an empty Mat when none are): detection spends
    // its features on the rest.
    const cv::Mat& UnfollowedArea() {
        bool any = false;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (!tracks[i].Followed()) continue;
            if (!any) {
                unfollowed.create(frameSize, CV_8U);
                unfollowed.setTo(cv::Scalar(255));
                any = true;
            }
            const CardCorners c =
                ProjectCardCorners(tracks[i].referenceToImage, targets[i].referenceWidth, targets[i].referenceHeight);
            polygon.clear();
            for (const auto& p : c) polygon.emplace_back(cvRound(p.x), cvRound(p.y));
            cv::fillConvexPoly(unfollowed, polygon, cv::Scalar(0));
        }
        if (!any) unfollowed.release();
        return unfollowed;
    }

    // The next window in turn that is not wholly covered by followed cards, or an empty rect.
    cv::Rect NextWindow(const cv::Mat& mask) {
        for (std::size_t tries = 0; tries < windows.size(); ++tries) {
            const cv::Rect window = windows[nextWindow++ % windows.size()];
            if (mask.empty() || cv::countNonZero(mask(window)) > 0) return window;
        }
        return {};
    }

    std::vector<TargetReport> Process(const cv::Mat& grey, double timestamp) {
        if (grey.size() != frameSize) {
            frameSize = grey.size();
            for (auto& t : tracks) t.Lose();
            windows = DetectionWindows(
                frameSize, kWindowPixels * std::max(1.0, frameSize.area() / double(CardDetector::kSearchPixels)));
            nextWindow = 0;
        }
        const double dt = FrameSeconds(timestamp);
        // The frame's flow pyramid, built when the first card needs it: a frame with no card
        // followed or found never does.
        std::shared_ptr<const FlowPyramid> framePyramid;
        const auto pyramidOfFrame = [&] {
            if (!framePyramid) framePyramid = std::make_shared<const FlowPyramid>(BuildFlowPyramid(grey));
            return framePyramid;
        };
        std::vector<Sighting> sightings(tracks.size(), Sighting::Missing);

        for (std::size_t i = 0; i < tracks.size(); ++i) {
            CardTrack& track = tracks[i];
            if (!track.Followed()) continue;
            const TargetFeatures& target = targets[i];
            const auto pyramid = pyramidOfFrame();
            CardFlowResult flow = FollowCard(track.anchor, *pyramid, track.referenceToImage);
            if (!flow.ok || !IsPlausibleCardQuad(ProjectCardCorners(flow.referenceToImage, target.referenceWidth,
                                                                    target.referenceHeight),
                                                 frameSize)) {
                track.Lose();
                continue;
            }
            KeepFollowedPoints(track.anchor, flow.kept);
            track.referenceToImage = flow.referenceToImage;
            sightings[i] = track.anchor.imagePoints.size() >= kGoodPoints ? Sighting::Good : Sighting::Weak;
            if (track.anchor.imagePoints.size() < kReanchorShare * static_cast<double>(track.anchor.initialCount)) {
                track.referenceToImage = AlignCard(grey, target, track.referenceToImage);
                CardAnchor fresh =
                    MakeAnchor(pyramid, grey, track.referenceToImage, target.referenceWidth, target.referenceHeight);
                if (fresh.imagePoints.size() > track.anchor.imagePoints.size()) track.anchor = std::move(fresh);
            }
        }

        const cv::Rect window = DetectionDue() ? NextWindow(UnfollowedArea()) : cv::Rect();
        if (window.area() > 0) {
            lastDetection = frameIndex;
            followed.resize(tracks.size());
            for (std::size_t i = 0; i < tracks.size(); ++i) followed[i] = tracks[i].Followed();
            for (CardDetection& d : detector.Detect(grey, unfollowed, window, followed)) {
                const std::size_t i = static_cast<std::size_t>(d.target);
                CardTrack& track = tracks[i];
                if (track.Followed()) continue;
                if (track.status.Status() == TrackingStatus::NO_POSE) track.Forget();
                track.smoother.Reset(); // found again: start from where it is now, not where it was lost
                const TargetFeatures& target = targets[i];
                const auto pyramid = pyramidOfFrame();
                track.referenceToImage = AlignCard(grey, target, d.referenceToImage);
                track.anchor =
                    MakeAnchor(pyramid, grey, track.referenceToImage, target.referenceWidth, target.referenceHeight);
                if (track.anchor.Empty()) { // too small or plain for corners of its own: follow the matches
                    track.anchor.pyramid = pyramid;
                    track.anchor.imagePoints = d.imagePoints;
                    track.anchor.referencePoints = d.referencePoints;
                    track.anchor.initialCount = d.imagePoints.size();
                }
                sightings[i] = d.imagePoints.size() >= kGoodPoints ? Sighting::Good : Sighting::Weak;
            }
        }

        std::vector<TargetReport> reports;
        const CameraIntrinsics k = Intrinsics();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            CardTrack& track = tracks[i];
            const TrackingStatus before = track.status.Status();
            const TrackingStatus now = track.status.Update(sightings[i]);
            if (now == TrackingStatus::NO_POSE) {
                // A weak first sighting is followed but not shown until it firms up.
                if (sightings[i] == Sighting::Missing) track.Forget();
                if (before != TrackingStatus::NO_POSE) reports.push_back(MakeReport(targets[i].name, track));
                continue;
            }
            if (sightings[i] != Sighting::Missing) UpdatePose(track, targets[i], k, dt);
            reports.push_back(MakeReport(targets[i].name, track));
        }
        ++frameIndex;
        return reports;
    }

    void UpdatePose(CardTrack& track, const TargetFeatures& target, const CameraIntrinsics& k, double dt) {
        const CardCorners raw =
            ProjectCardCorners(track.referenceToImage, target.referenceWidth, target.referenceHeight);
        const CardCorners corners = settings.smoothing ? track.smoother.Filter(raw, dt) : raw;
        CardPose pose;
        if (SolveCardPose(corners, target.widthMm, target.heightMm, k, track.hasPose ? &track.pose : nullptr, pose) ||
            (track.hasPose && SolveCardPose(corners, target.widthMm, target.heightMm, k, nullptr, pose))) {
            track.pose = pose;
            track.hasPose = true;
        }
        track.corners = corners;
    }
};

CardTracker::CardTracker(TrackerSettings settings) : impl_(std::make_unique<Impl>()) { impl_->settings = settings; }
CardTracker::~CardTracker() = default;
CardTracker::CardTracker(CardTracker&&) noexcept = default;
CardTracker& CardTracker::operator=(CardTracker&&) noexcept = default;

KitResult CardTracker::LoadDataset(const std::string& folder, const std::string& stem) {
    std::vector<TargetFeatures> loaded;
    if (auto r = camera::LoadDataset(folder, stem, loaded); !r) return r;
    impl_->targets = std::move(loaded);
    impl_->detector.SetTargets(impl_->targets);
    impl_->ResetTracks();
    return KitResult::Success();
}

std::vector<std::string> CardTracker::TargetNames() const {
    std::vector<std::string> names;
    for (const auto& t : impl_->targets) names.push_back(t.name);
    return names;
}

std::vector<TargetReport> CardTracker::ProcessFrame(const CameraImage& image, double timestampSeconds) {
    ToGreyMat(image, impl_->grey);
    if (impl_->grey.empty()) return {};
    return impl_->Process(impl_->grey, timestampSeconds);
}

void CardTracker::Reset() { impl_->ResetTracks(); }

void CardTracker::SetIntrinsics(std::optional<CameraIntrinsics> intrinsics) { impl_->settings.intrinsics = intrinsics; }

const TrackerSettings& CardTracker::Settings() const { return impl_->settings; }

} // namespace starlume::tracking::camera
