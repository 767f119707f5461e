#include "platform/tracking/camera/detail/ReferenceFeatures.h"

#include "platform/tracking/camera/detail/OrbPosition.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace starlume::tracking::camera {
namespace {

struct ScaleStep {
    int width;
    int features;
};
// Each step runs ORB's own pyramid over a few levels; together they reach down to cards about
// 70 pixels wide in the frame.
constexpr ScaleStep kSteps[] = {{kReferenceWidth, 260}, {220, 160}, {120, 120}, {90, 80}};
constexpr int kPad = 16;
constexpr int kPictureWidth = 200;
constexpr int kGridColumns = 6;
constexpr int kGridRows = 8;

// The strongest corners of a design tend to crowd into its name and picture; a card whose
// features all sit in one corner gives a homography that swings at the far edges. Keep the best
// few of each grid cell first, then the best of the rest.
std::vector<cv::KeyPoint> SpreadOut(std::vector<cv::KeyPoint> keypoints, cv::Size size, int budget) {
    std::sort(keypoints.begin(), keypoints.end(),
              [](const cv::KeyPoint& a, const cv::KeyPoint& b) { return a.response > b.response; });
    const int perCell = std::max(1, budget / (kGridColumns * kGridRows));
    std::vector<int> cellCount(kGridColumns * kGridRows, 0);
    std::vector<cv::KeyPoint> chosen, rest;
    for (const auto& kp : keypoints) {
        const int cx = std::clamp(int(kp.pt.x * kGridColumns / size.width), 0, kGridColumns - 1);
        const int cy = std::clamp(int(kp.pt.y * kGridRows / size.height), 0, kGridRows - 1);
        int& count = cellCount[cy * kGridColumns + cx];
        if (count < perCell) {
            ++count;
            chosen.push_back(kp);
        } else {
            rest.push_back(kp);
        }
    }
    for (const auto& kp : rest) {
        if (static_cast<int>(chosen.size()) >= budget) break;
        chosen.push_back(kp);
    }
    if (static_cast<int>(chosen.size()) > budget) chosen.resize(budget);
    return chosen;
}

// ORB is not invariant to strong perspective: a card tilted 45 degrees away looks too different
// from the face-on design. Features are also taken from the design as seen tilted by this much
// about each edge, mapped back onto the face-on card.
constexpr double kTiltDegrees = 45.0;
constexpr int kTiltedViewWidth = 240;
constexpr int kTiltedViewFeatures = 90;

// Design pixels to the view of the design tilted about its horizontal (axis 0) or vertical
// (axis 1) middle line by `degrees`, seen by a pinhole camera, placed inside a padded image.
cv::Matx33d TiltedView(cv::Size design, int axis, double degrees, cv::Size& viewSize) {
    const double w = design.width, h = design.height, distance = 2.0 * std::max(w, h);
    const double a = degrees * 3.14159265358979 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    std::vector<cv::Point2f> from = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    std::vector<cv::Point2f> to;
    for (const auto& p : from) {
        double x = p.x - w / 2, y = p.y - h / 2, z = 0;
        if (axis == 0) {
            z = y * s;
            y = y * c;
        } else {
            z = x * s;
            x = x * c;
        }
        to.emplace_back(static_cast<float>(distance * x / (distance + z)),
                        static_cast<float>(distance * y / (distance + z)));
    }
    const cv::Rect box = cv::boundingRect(to);
    for (auto& p : to) p += cv::Point2f(static_cast<float>(kPad - box.x), static_cast<float>(kPad - box.y));
    viewSize = cv::Size(box.width + 2 * kPad, box.height + 2 * kPad);
    return cv::Matx33d(cv::getPerspectiveTransform(from, to));
}

void AddTiltedViews(const cv::Mat& grey, TargetFeatures& target, std::vector<cv::Mat>& descriptorBlocks) {
    const double aspect = static_cast<double>(grey.rows) / grey.cols;
    cv::Mat scaled;
    cv::resize(grey, scaled, cv::Size(kTiltedViewWidth, static_cast<int>(std::lround(kTiltedViewWidth * aspect))), 0, 0,
               cv::INTER_AREA);
    const double toReference = static_cast<double>(kReferenceWidth) / kTiltedViewWidth;
    for (int axis = 0; axis < 2; ++axis) {
        for (double degrees : {kTiltDegrees, -kTiltDegrees}) {
            cv::Size viewSize;
            const cv::Matx33d h = TiltedView(scaled.size(), axis, degrees, viewSize);
            cv::Mat view, coverage;
            cv::warpPerspective(scaled, view, h, viewSize, cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(128));
            auto orb =
                cv::ORB::create(kTiltedViewFeatures * 4, kOrbScaleFactor, 3, 15, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
            std::vector<cv::KeyPoint> keypoints;
            cv::Mat descriptors;
            orb->detect(view, keypoints);
            keypoints = SpreadOut(std::move(keypoints), view.size(), kTiltedViewFeatures);
            orb->compute(view, keypoints, descriptors);
            const cv::Matx33d back = h.inv();
            for (std::size_t i = 0; i < keypoints.size(); ++i) {
                const cv::Point2f at = OrbKeypointPosition(keypoints[i]);
                const cv::Vec3d d = back * cv::Vec3d(at.x, at.y, 1.0);
                const cv::Point2f p(static_cast<float>((d[0] / d[2] + 0.5) * toReference - 0.5),
                                    static_cast<float>((d[1] / d[2] + 0.5) * toReference - 0.5));
                if (p.x < 0 || p.y < 0 || p.x > target.referenceWidth || p.y > target.referenceHeight) continue;
                target.points.push_back(p);
                descriptorBlocks.push_back(descriptors.row(static_cast<int>(i)));
            }
        }
    }
}

} // namespace

TargetFeatures ExtractReferenceFeatures(const cv::Mat& design, const std::string& name, double widthMm,
                                        double heightMm) {
    cv::Mat grey;
    if (design.channels() == 3) cv::cvtColor(design, grey, cv::COLOR_BGR2GRAY);
    else grey = design;
    const double aspect = static_cast<double>(grey.rows) / grey.cols;

    TargetFeatures target;
    target.name = name;
    target.widthMm = widthMm;
    target.heightMm = heightMm;
    target.referenceWidth = kReferenceWidth;
    target.referenceHeight = static_cast<int>(std::lround(kReferenceWidth * aspect));

    std::vector<cv::Mat> descriptorBlocks;
    for (const ScaleStep& step : kSteps) {
        cv::Mat scaled, padded;
        cv::resize(grey, scaled, cv::Size(step.width, static_cast<int>(std::lround(step.width * aspect))), 0, 0,
                   cv::INTER_AREA);
        // A plain surround, like the table a card lies on, lets ORB describe features near the edge.
        cv::copyMakeBorder(scaled, padded, kPad, kPad, kPad, kPad, cv::BORDER_CONSTANT, cv::Scalar(128));
        auto orb = cv::ORB::create(step.features * 4, kOrbScaleFactor, 4, 15, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        orb->detect(padded, keypoints);
        keypoints = SpreadOut(std::move(keypoints), padded.size(), step.features);
        orb->compute(padded, keypoints, descriptors);
        const float toReference = static_cast<float>(kReferenceWidth) / static_cast<float>(step.width);
        for (std::size_t i = 0; i < keypoints.size(); ++i) {
            // Pixel centres, not pixel corners, line up between resized images.
            const cv::Point2f scaled = OrbKeypointPosition(keypoints[i]) - cv::Point2f(kPad, kPad);
            cv::Point2f p = (scaled + cv::Point2f(0.5f, 0.5f)) * toReference - cv::Point2f(0.5f, 0.5f);
            if (p.x < 0 || p.y < 0 || p.x > target.referenceWidth || p.y > target.referenceHeight) continue;
            target.points.push_back(p);
            descriptorBlocks.push_back(descriptors.row(static_cast<int>(i)));
        }
    }
    AddTiltedViews(grey, target, descriptorBlocks);
    cv::resize(grey, target.picture, cv::Size(kPictureWidth, static_cast<int>(std::lround(kPictureWidth * aspect))), 0,
               0, cv::INTER_AREA);
    if (!descriptorBlocks.empty()) cv::vconcat(descriptorBlocks, target.descriptors);
    else target.descriptors.create(0, 32, CV_8U);
    return target;
}

} // namespace starlume::tracking::camera
