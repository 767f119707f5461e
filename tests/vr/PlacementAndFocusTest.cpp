// Markerless placement on the simulated kit's desk, the camera focus and the orbit planets'
// subscriptions.
#include <gtest/gtest.h>

#include "ar/NoTrackerManager.h"
#include "ar/OrbitPlanet.h"
#include "ar/PlanetsARManager.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Graphic.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "vr/CameraFocus.h"
#include "vr/MagnetSensor.h"

namespace starlume {
namespace {

using tracking::FocusMode;
using tracking::TrackingKit;

// Checks three separate parts on simulated devices: placing a planet on the desk without a marker,
// the camera's focus mode and the planets' event subscriptions. For placement the fixture gives
// the manager an anchor with the bodies below it; Attitude turns the device, SetEarth or
// SetMercury tries to place, and the anchor's position shows where the ray met the desk. The focus
// and orbit tests build worlds of their own. The tracking kit and the device are reached through
// shared accessors, not through the fixture.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen.width = 800;
        world.screen.height = 600;
        sl::GameObject* camera = sl::GameObject::CreateIn(*world.scene, "ARCamera");
        camera->AddComponent<sl::Camera>();
        TrackingKit::Instance().arCamera = camera;
        sl::GameObject* go = sl::GameObject::CreateIn(*world.scene, "NoTrackerManager");
        manager = go->AddComponent<NoTrackerManager>();
        anchor = sl::GameObject::CreateIn(*world.scene, "PlaneFinder");
        manager->planeFinder = anchor;
        // The bodies are children of the anchor, so moving the anchor carries them along and its
        // position is all the tests need to read.
        manager->earth = sl::GameObject::CreateIn(*world.scene, "Earth", anchor->transform());
        manager->mercury = sl::GameObject::CreateIn(*world.scene, "Mercury", anchor->transform());
        manager->hintText = sl::GameObject::CreateIn(*world.scene, "Hint", nullptr, true)->AddComponent<sl::Text>();
        world.Step(2);
    }
    void Attitude(float pitch, float yaw) {
        sl::Device::Shared().attitude.Set({pitch, yaw, 0});
        world.Step();
    }

    sl::TestWorld world;
    NoTrackerManager* manager = nullptr;
    sl::GameObject* anchor = nullptr;
};

TEST_F(Placement, ABodyShowsOnlyOnceItStandsOnTheDeskAndAPressPlacesItAgainAtTheCentre) {
    TrackingKit& kit = TrackingKit::Instance();
    EXPECT_TRUE(kit.deviceTrackerActive());
    EXPECT_TRUE(kit.groundPlaneTrackerActive());
    EXPECT_FALSE(manager->earth->activeSelf());
    EXPECT_EQ(manager->hintText->text, "Point the camera at the desk");

    // No attitude has been set yet, so the view is level; a failed try must leave the body hidden
    // and add the reason to the hint.
    manager->SetEarth(); // looking straight ahead: the ray never meets the desk
    EXPECT_FALSE(manager->isPlaced);
    EXPECT_FALSE(manager->earth->activeSelf());
    EXPECT_EQ(manager->hintText->text, "Point the camera at the desk. No desk or floor at the centre of the view.");

    Attitude(45, 0);
    manager->SetEarth();
    EXPECT_TRUE(manager->isPlaced);
    EXPECT_TRUE(manager->earth->activeSelf());
    EXPECT_FALSE(manager->mercury->activeSelf());
    EXPECT_FALSE(manager->hintText->gameObject()->activeSelf());
    // The desk lies 3 below the camera, so at 45 degrees down the ray runs 3 / tan 45 = 3 forward;
    // with a yaw of 90 the same distance falls on x instead of z.
    const sl::Vector3 first = anchor->transform()->position();
    EXPECT_NEAR(first.y, -3, 1e-3);
    EXPECT_NEAR(first.z, 3, 1e-3);

    Attitude(45, 90);
    manager->SetEarth();
    const sl::Vector3 second = anchor->transform()->position();
    EXPECT_NEAR(second.x, 3, 1e-3);
    EXPECT_NEAR(second.z, 0, 1e-3);

    manager->SetMercury();
    EXPECT_TRUE(manager->mercury->activeSelf());
    EXPECT_FALSE(manager->earth->activeSelf());
}

TEST_F(Placement, LeavingTheSceneStopsTheTrackersItStarted) {
    sl::Destroy(manager->gameObject());
    world.Step();
    EXPECT_FALSE(TrackingKit::Instance().groundPlaneTrackerActive());
    EXPECT_FALSE(TrackingKit::Instance().deviceTrackerActive());
}

TEST(CameraFocus, ContinuousAutofocusWithOneOffFocusOnTapsOffTheUiAndOnTheMagnet) {
    sl::TestWorld world;
    auto* focus = sl::GameObject::CreateIn(*world.scene, "Focus")->AddComponent<CameraFocus>();
    world.Step();
    TrackingKit& kit = TrackingKit::Instance();
    EXPECT_EQ(kit.focusMode(), FocusMode::ContinuousAuto);

    sl::Finger onControl;
    // A tap on a control belongs to the interface and must not disturb the focus.
    onControl.isOverGui = true;
    sl::Service<sl::Gestures>().onFingerTap.Raise(onControl);
    EXPECT_EQ(kit.focusMode(), FocusMode::ContinuousAuto);
    sl::Service<sl::Gestures>().onFingerTap.Raise(sl::Finger{});
    EXPECT_EQ(kit.focusMode(), FocusMode::TriggerAuto);
    EXPECT_EQ(focus->focusMode, FocusMode::TriggerAuto);

    // Puts the mode back to continuous; without this it would already be TriggerAuto and the
    // magnet check could not fail.
    focus->OnPaused(false); // back in the application
    EXPECT_EQ(kit.focusMode(), FocusMode::ContinuousAuto);
    MagnetSensor::OnCardboardTrigger().Raise();
    EXPECT_EQ(kit.focusMode(), FocusMode::TriggerAuto);
}

TEST(OrbitPlanet, SubscribesOnceHoweverOftenRestartedAndLetsGoOfBothEvents) {
    sl::TestWorld world;
    auto* manager = sl::GameObject::CreateIn(*world.scene, "Manager")->AddComponent<PlanetsARManager>();
    sl::GameObject* go = sl::GameObject::CreateIn(*world.scene, "Planet");
    sl::GameObject* pivot = sl::GameObject::CreateIn(*world.scene, "Pivot", go->transform());
    pivot->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    auto* planet = go->AddComponent<OrbitPlanet>();
    planet->pivot = pivot;
    // A diameter of exactly one unit makes the expected endScale 1, while initScale comes from the
    // pivot's 0.2.
    planet->diameter = OrbitPlanet::kKilometresPerUnit;
    world.Step(2);
    // If a restart subscribed again without letting go first, the counts below would exceed 1.
    planet->Restart();
    world.Step(2);
    planet->Restart();
    world.Step(2);
    EXPECT_EQ(manager->OnSetScale.Count(), 1u);
    EXPECT_EQ(manager->OnOrbitHideAllUIs.Count(), 1u); // in hand-held AR
    EXPECT_FLOAT_EQ(planet->endScale, 1);
    EXPECT_FLOAT_EQ(planet->initScale, 0.2f);
    EXPECT_FALSE(go->activeSelf()); // shown only in the viewer and markerless states

    // The planet is inactive here but still subscribed, so the release has to work for a planet
    // that is not shown.
    sl::Destroy(go);
    world.Step();
    EXPECT_EQ(manager->OnSetScale.Count(), 0u);
    EXPECT_EQ(manager->OnOrbitHideAllUIs.Count(), 0u);
}

} // namespace
} // namespace starlume
