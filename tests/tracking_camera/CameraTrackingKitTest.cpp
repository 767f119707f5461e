// The camera kit behind the tracking kit interface: cards seen by the camera reach the card
// components of the scene at the start of a frame, placed relative to the AR camera object.
#include "CardFixture.h"

#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/CameraTrackingKit.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "platform/tracking/camera/CameraKit.h"

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace starlume::tracking::camera::testing {
namespace {

using namespace std::chrono_literals;

void ExpectNear(sl::Vector3 a, sl::Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A camera kit reading `frames` pictures of the Earth card upright 280 mm in front of it.
std::unique_ptr<CameraTrackingKit> KitSeeingTheEarthCard(const std::filesystem::path& folder, int frames, int seed) {
    const CardFixture& fixture = CardFixture::Shared();
    const cv::Mat background = synthetic::RenderClutter(kVga, seed + 2);
    cv::RNG rng(seed);
    for (int i = 0; i < frames; ++i) {
        auto card = fixture.Place("Earth", synthetic::FacingRotation(0, 0, 0), {0, 0, 280});
        auto frame = synthetic::RenderFrame(background, {card}, VgaIntrinsics(), {.noiseSigma = 1}, rng);
        cv::imwrite((folder / ("frame_" + std::to_string(i) + ".png")).string(), frame.bgr);
    }
    CameraKitSettings settings;
    settings.source = FrameSourceChoice::Images(folder.string());
    settings.realTimePlayback = false;
    return std::make_unique<CameraTrackingKit>(std::make_unique<CameraKit>(settings));
}

TEST(CameraTrackingKit, CardPosesTurnIntoTheEngineAxes) {
    // Upright, facing the camera, 300 mm in front of it: the card's normal points back at the
    // camera and its top edge up.
    TargetPose facing = CameraSpacePose({M_PI, 0, 0}, {0, 0, 300}, 10);
    ExpectNear(facing.position, {0, 0, 30}, 1e-4f);
    ExpectNear(facing.rotation * sl::Vector3::Up(), {0, 0, -1}, 1e-4f);
    ExpectNear(facing.rotation * sl::Vector3::Forward(), {0, 1, 0}, 1e-4f);
    // 40 mm to the right and 20 mm below the image centre (image y grows downwards).
    ExpectNear(CameraSpacePose({M_PI, 0, 0}, {40, 20, 300}, 10).position, {4, -2, 30}, 1e-4f);
}

TEST(CameraTrackingKit, CardsSeenByTheCameraReachTheSceneAtFrameStart) {
    const CardFixture& fixture = CardFixture::Shared();
    const auto folder = FreshTempFolder("interface");
    auto owned = KitSeeingTheEarthCard(folder, 6, 3);
    CameraTrackingKit* kit = owned.get();

    sl::TestWorld w;
    TrackingKit::Install(std::move(owned));
    sl::GameObject* arCamera = sl::GameObject::Create("ARCamera");
    arCamera->transform()->SetPosition({1, 2, 3});
    kit->arCamera = arCamera;
    sl::GameObject* earth = sl::GameObject::Create("Earth");
    auto* target = earth->AddComponent<ImageTargetBehaviour>();
    std::string error;
    ASSERT_TRUE(kit->LoadDataset(fixture.DatasetFolder().string(), error)) << error;
    ASSERT_TRUE(kit->StartCamera()) << kit->lastError();
    ASSERT_TRUE(kit->kit().WaitForFrames(6, 60s));
    EXPECT_EQ(target->status(), TrackingStatus::NO_POSE) << "nothing changes between frames";
    w.Step();
    EXPECT_TRUE(IsFound(target->status()));
    ExpectNear(earth->transform()->position(), {1, 2, 31}, 0.5f);
    EXPECT_EQ(kit->TrackedTargets().size(), 1u);
    kit->StopCamera();
    w.Step();
    EXPECT_EQ(target->status(), TrackingStatus::NO_POSE);
    EXPECT_EQ(kit->calls().front(), "LoadDataset " + fixture.DatasetFolder().string());
    std::filesystem::remove_all(folder);
}

// The webcam stands still on the desk: the ground plane it offers is the plane of the last card it
// saw, and it says so plainly until it has seen one, and again once the camera stopped.
TEST(CameraTrackingKit, TheGroundPlaneIsTheLastCardSeenAndThereIsNoneBefore) {
    const CardFixture& fixture = CardFixture::Shared();
    const auto folder = FreshTempFolder("plane");
    auto owned = KitSeeingTheEarthCard(folder, 4, 5);
    CameraTrackingKit* kit = owned.get();
    sl::TestWorld w;
    w.screen.width = 640;
    w.screen.height = 480;
    TrackingKit::Install(std::move(owned));
    sl::GameObject* arCamera = sl::GameObject::Create("ARCamera");
    arCamera->AddComponent<sl::Camera>();
    kit->arCamera = arCamera;
    sl::GameObject::Create("Earth")->AddComponent<ImageTargetBehaviour>();
    const sl::Vector2 centre{320, 240};

    PlaneHit none = kit->HitTestPlane(centre);
    EXPECT_FALSE(none.found);
    EXPECT_NE(none.problem.find("no ground plane yet"), std::string::npos) << none.problem;

    std::string error;
    ASSERT_TRUE(kit->LoadDataset(fixture.DatasetFolder().string(), error)) << error;
    ASSERT_TRUE(kit->StartCamera()) << kit->lastError();
    ASSERT_TRUE(kit->kit().WaitForFrames(4, 60s));
    w.Step();
    PlaneHit onCard = kit->HitTestPlane(centre);
    ASSERT_TRUE(onCard.found) << onCard.problem;
    EXPECT_NEAR(onCard.point.z, 28, 1.0);

    kit->StopCamera();
    EXPECT_FALSE(kit->HitTestPlane(centre).found);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace starlume::tracking::camera::testing
