#pragma once
// Card designs and their dataset on disk, shared by the tracking tests: a few named cards
// rendered at a modest resolution, features extracted, saved as a dataset in a temporary folder.
#include "platform/tracking/camera/CameraIntrinsics.h"
#include "platform/tracking/camera/CardTracker.h"
#include "platform/tracking/camera/synthetic/SyntheticScene.h"

#include <opencv2/core.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace starlume::tracking::camera::testing {

struct FixtureCard {
    std::string name;
    std::string kind;
    cv::Mat design;
};

class CardFixture {
public:
    // The nine cards of one sheet; the same designs every run.
    static const CardFixture& Shared();
    ~CardFixture();
    CardFixture(const CardFixture&) = delete;
    CardFixture& operator=(const CardFixture&) = delete;

    const std::vector<FixtureCard>& Cards() const { return cards_; }
    const std::filesystem::path& DatasetFolder() const { return folder_; }
    const FixtureCard& Card(const std::string& name) const;
    synthetic::PlacedCard Place(const std::string& name, cv::Vec3d rvec, cv::Vec3d tvec) const;

private:
    CardFixture();
    std::vector<FixtureCard> cards_;
    std::filesystem::path folder_;
};

std::filesystem::path FreshTempFolder(const std::string& label);
CameraImage ToCameraImage(const cv::Mat& bgr);
// Largest distance between reported and true corners, in pixels.
double CornerError(const TargetReport& report, const CardCorners& truth);
const TargetReport* FindReport(const std::vector<TargetReport>& reports, const std::string& name);

struct CommandRun {
    int exitCode = -1; // -1 when the program did not exit by itself (a crash)
    std::string output; // standard output and error, interleaved
};
// Runs a program with fixed arguments built from test-made folders (each single-quoted for the
// shell), after `environment` ("NAME=value ..." or empty), and waits for it.
CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::string& environment = {});

inline const cv::Size kVga(640, 480);
inline CameraIntrinsics VgaIntrinsics() { return CameraIntrinsics::FromFieldOfView(640, 480); }

} // namespace starlume::tracking::camera::testing
