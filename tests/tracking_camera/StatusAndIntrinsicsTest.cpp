// The status hysteresis of one card, and camera intrinsics from a setting or a field of view.
#include "platform/tracking/camera/CameraIntrinsics.h"
#include "platform/tracking/camera/detail/TargetStatusMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starlume::tracking::camera {
namespace {

using S = TrackingStatus;

struct StatusCase {
    const char* label;
    std::string sightings; // G good, W weak, . missing; one letter a frame
    std::vector<S> expected;
};

std::vector<S> StatusesFor(const std::string& sightings) {
    TargetStatusMachine machine;
    std::vector<S> statuses;
    for (char c : sightings) {
        statuses.push_back(machine.Update(c == 'G' ? Sighting::Good : c == 'W' ? Sighting::Weak : Sighting::Missing));
    }
    return statuses;
}

std::vector<S> Repeat(S s, int n) { return std::vector<S>(static_cast<std::size_t>(n), s); }

std::vector<S> Join(std::initializer_list<std::vector<S>> parts) {
    std::vector<S> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(TargetStatus, FollowsSightingsWithHysteresis) {
    const StatusCase cases[] = {
        {"found then followed", "GGG", {S::DETECTED, S::TRACKED, S::TRACKED}},
        {"a weak first sighting is not a card", "WWG", {S::NO_POSE, S::NO_POSE, S::DETECTED}},
        {"brief loss holds the pose",
         "GG...G",
         {S::DETECTED, S::TRACKED, S::EXTENDED_TRACKED, S::EXTENDED_TRACKED, S::EXTENDED_TRACKED, S::TRACKED}},
        {"long loss ends in no pose", "G.............",
         Join({{S::DETECTED}, Repeat(S::EXTENDED_TRACKED, 12), {S::NO_POSE}})},
        {"a few weak frames do not flicker", "GWWWWG", Join({{S::DETECTED}, Repeat(S::TRACKED, 5)})},
        {"lasting weakness is limited, then recovers", "GWWWWWWWWGGG",
         Join({{S::DETECTED}, Repeat(S::TRACKED, 7), {S::LIMITED, S::LIMITED, S::LIMITED, S::TRACKED}})},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusesFor(c.sightings), c.expected) << c.label;
}

TEST(CameraIntrinsics, ParsesFourNumbersAndRejectsTheRest) {
    const auto k = CameraIntrinsics::Parse("600.5, 601,320,240");
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->fx, 600.5);
    EXPECT_DOUBLE_EQ(k->fy, 601);
    EXPECT_DOUBLE_EQ(k->cx, 320);
    EXPECT_DOUBLE_EQ(k->cy, 240);
    for (const char* bad : {"", "600,600,320", "600,600,320,240,1", "a,b,c,d", "0,600,320,240", "-5,600,320,240",
                            "600,600,320,240x", "nan,600,320,240", "inf,600,320,240"}) {
        EXPECT_FALSE(CameraIntrinsics::Parse(bad)) << bad;
    }
}

TEST(CameraIntrinsics, EstimatesFromTheFieldOfView) {
    const auto k = CameraIntrinsics::FromFieldOfView(640, 480);
    EXPECT_NEAR(k.fx, 554.26, 0.01); // 320 / tan(30 degrees)
    EXPECT_DOUBLE_EQ(k.fx, k.fy);
    EXPECT_DOUBLE_EQ(k.cx, 320);
    EXPECT_DOUBLE_EQ(k.cy, 240);
    EXPECT_NEAR(CameraIntrinsics::FromFieldOfView(1280, 720, 90).fx, 640, 1e-9);
    EXPECT_NEAR(CameraIntrinsics::FromFieldOfView(640, 480, 0).fx, k.fx, 1e-9); // nonsense falls back to 60
}

} // namespace
} // namespace starlume::tracking::camera
