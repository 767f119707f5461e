// The camera kit behind the tracking kit interface: cards seen by the camera reach the card
// components of the scene at the start of a frame, placed relative to the AR camera object.
#include "CardFixture.h"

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
    const cv::Mat background = synthetic::RenderClutter(kVga, 5);
    cv::RNG rng(3);
    for (int i = 0; i < 6; ++i) {
        auto card = fixture.Place("Earth", synthetic::FacingRotation(0, 0, 0), {0, 0, 280});
        auto frame = synthetic::RenderFrame(background, {card}, VgaIntrinsics(), {.noiseSigma = 1}, rng);
        cv::imwrite((folder / ("frame_" + std::to_string(i) + ".png")).string(), frame.bgr);
    }
    CameraKitSettings settings;
    settings.source = FrameSourceChoice::Images(folder.string());
    settings.realTimePlayback = false;
    auto owned = std::make_unique<CameraTrackingKit>(std::make_unique<CameraKit>(settings));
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

} // namespace
} // namespace starlume::tracking::camera::testing
