// Gaze and click in a small VR scene: the floor, a planet with its narration button, a rock, the
// rig and the manager. The head is turned directly; the physics steps do the rest.
#include <gtest/gtest.h>

#include "ar/narration/AudioPlayerButton.h"
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "vr/HeightSlider.h"
#include "vr/MagnetSensor.h"
#include "vr/VRCamera.h"
#include "vr/VRManager.h"
#include "vr/VROrbitPlanet.h"

namespace starlume {
namespace {

// Turns a head transform, steps the world and reads back what the manager made of the gaze: its
// click status, the reticle's sprite and hint, the marker on the floor and the rig's position.
// SetUp builds the scene anew for each fixture test, Look supplies the gaze, and OnClick, a key or
// the magnet event supplies the click. The physics steps after a look must run before its result
// is read. The last two tests need no fixture: one moves the slider without a rig, the other
// checks the menu's yaw arithmetic alone.
class Gaze : public ::testing::Test {
protected:
    void SetUp() override {
        sl::Scene& vr = *world.scenes().CreateScene("VR Combined AR Scene");
        rig = sl::GameObject::CreateIn(vr, "VRCamera");
        auto* camera = rig->AddComponent<VRCamera>();
        head = sl::GameObject::CreateIn(vr, "Head", rig->transform());
        head->AddComponent<sl::Camera>();
        camera->vrPivot = rig;
        camera->vrCamera = head;

        sl::GameObject* floor = sl::GameObject::CreateIn(vr, "VR Plane");
        floor->AddComponent<sl::BoxCollider>()->size = {100, 0.02f, 100};

        planet = sl::GameObject::CreateIn(vr, "Earth");
        planet->SetTag("Planet");
        // Level with the rig's starting height of 7 and straight ahead, so Look(0, 0) meets it;
        // the rock at x 20 is met with a yaw of 90.
        planet->transform()->SetPosition({0, 7, 20});
        planet->transform()->SetLocalScale({4, 4, 4});
        planet->AddComponent<sl::SphereCollider>();
        planet->AddComponent<sl::MeshRenderer>()->SetEnabled(false);
        halo = sl::GameObject::CreateIn(vr, "Highlight", planet->transform());
        halo->AddComponent<sl::MeshRenderer>()->SetEnabled(false);
        narration = sl::GameObject::CreateIn(vr, "Narration", planet->transform())->AddComponent<AudioPlayerButton>();
        subPivot = sl::GameObject::CreateIn(vr, "SubPivot", planet->transform());
        auto* grow = planet->AddComponent<VROrbitPlanet>();
        grow->subPivot = subPivot;
        grow->subPivotSize = 1.5f;

        sl::GameObject* rock = sl::GameObject::CreateIn(vr, "Rock");
        rock->transform()->SetPosition({20, 7, 0});
        rock->transform()->SetLocalScale({4, 4, 4});
        rock->AddComponent<sl::SphereCollider>();

        sl::GameObject* go = sl::GameObject::CreateIn(vr, "VRManager");
        manager = go->AddComponent<VRManager>();
        manager->reticle = sl::GameObject::CreateIn(vr, "Reticle", nullptr, true)->AddComponent<sl::Image>();
        manager->reticleText = sl::GameObject::CreateIn(vr, "Hint", nullptr, true)->AddComponent<sl::Text>();
        manager->reticleDefault = "default";
        manager->reticleTap = "tap";
        manager->reticleAudio = "audio";
        manager->locationPointer = sl::GameObject::CreateIn(vr, "Pointer");
        world.Step();
    }

    // Pitch down, yaw right, in degrees; then a few physics steps.
    void Look(float pitch, float yaw) {
        head->transform()->SetLocalRotation(sl::Quaternion::Euler({pitch, yaw, 0}));
        world.Step(3);
    }
    std::string hint() const { return manager->reticleText->text; }
    // True only with both renderers on; a false result can also mean that just one of them went
    // off.
    bool highlighted() const {
        return planet->GetComponent<sl::MeshRenderer>()->enabled() && halo->GetComponent<sl::MeshRenderer>()->enabled();
    }

    sl::TestWorld world;
    sl::GameObject *rig = nullptr, *head = nullptr, *planet = nullptr, *halo = nullptr, *subPivot = nullptr;
    AudioPlayerButton* narration = nullptr;
    VRManager* manager = nullptr;
};

TEST_F(Gaze, TheFloorMovesTheRigToTheMarkerAtItsHeightAndAClickDuringTheMoveDoesNothing) {
    EXPECT_EQ(rig->transform()->position(), (sl::Vector3{0, 7, 0}));
    Look(60, 0);
    EXPECT_EQ(manager->clickStatus, "Move");
    EXPECT_EQ(hint(), "Click to move");
    EXPECT_EQ(manager->reticle->sprite, "default");
    ASSERT_TRUE(manager->locationPointer->activeSelf());
    // Kept before the click, since the rig must reach this point even after the gaze has turned
    // elsewhere.
    const sl::Vector3 target = manager->locationPointer->transform()->position();
    // From height 7 at 60 degrees down the ray would run 7 / tan 60 = 4.041 forward to y 0. The
    // floor box is 0.02 thick, so its upper face at 0.01 stops the ray at 4.036, which the
    // tolerance covers.
    EXPECT_NEAR(target.z, 7 / std::tan(60 * sl::mathf::Deg2Rad), 0.05);

    manager->OnClick();
    world.StepSeconds(0.5);
    EXPECT_FALSE(manager->isMovable);
    EXPECT_EQ(hint(), "...");
    Look(60, 30); // the marker stays where the move goes
    // The move is still running, so this click must neither restart it nor pick a new target. With
    // 0.5 s gone and 1.6 s to come, the move has to end within about 2.1 s of the first click.
    manager->OnClick();
    world.StepSeconds(1.6);
    EXPECT_TRUE(manager->isMovable);
    const sl::Vector3 at = rig->transform()->position();
    EXPECT_NEAR(at.x, target.x, 1e-3);
    // Only x and z come from the marker; the rig ends at height 10, neither its earlier 7 nor the
    // marker's own y.
    EXPECT_NEAR(at.y, 10, 1e-3);
    EXPECT_NEAR(at.z, target.z, 1e-3);
}

TEST_F(Gaze, APlanetPlaysOrPausesItsNarrationAndIsForgottenWhenTheGazeLeavesIt) {
    Look(0, 0);
    EXPECT_EQ(manager->clickStatus, "Inspect");
    EXPECT_EQ(hint(), "Click to play audio");
    EXPECT_EQ(manager->reticle->sprite, "audio");
    EXPECT_TRUE(highlighted());
    EXPECT_FALSE(manager->locationPointer->activeSelf());
    world.StepSeconds(0.4);
    EXPECT_NEAR(subPivot->transform()->localScale().x, 1.5f, 1e-4); // the orbit view's target grows

    narration->SetPlay(); // as if its clip were playing
    world.Step(3);
    EXPECT_EQ(hint(), "Click to pause audio");
    manager->OnClick();
    EXPECT_FALSE(narration->isPlaying);

    // The rock leaves reticle and status alone; the planet is forgotten, so a click must not
    // reach for it: the status falls back to the menu's.
    Look(0, 90);
    world.StepSeconds(0.4);
    EXPECT_NEAR(subPivot->transform()->localScale().x, 1, 1e-4);
    EXPECT_FALSE(highlighted());
    EXPECT_EQ(manager->currentCollider.get(), nullptr);
    EXPECT_EQ(manager->clickStatus, "Menu");
    // The narration was paused above, so a click that still reached the planet would set it
    // playing again and fail the check below.
    manager->OnClick();
    EXPECT_FALSE(narration->isPlaying);

    Look(-60, 0); // the sky: nothing
    EXPECT_EQ(manager->clickStatus, "Menu");
    EXPECT_EQ(hint(), "");
}

TEST_F(Gaze, KeysAndTheMagnetClickAtMostOncePerCooldownAndNotOnceTheSceneIsLeft) {
    // With only sky ahead a click has no planet or floor to act on, and the counter alone tells
    // whether it was taken.
    Look(-60, 0);
    struct Press {
        const char* key;
        double secondsAfter;
    };
    // Two presses 0.1 s apart give one click; one 0.25 s after that gives another.
    for (Press p : {Press{"RightShift", 0.1}, Press{"RightAlt", 0.25}, Press{"RightShift", 0}}) {
        // Presses fall at about 0, 0.1 and 0.35 s: the first counts, the second is dropped, the
        // third counts, which makes 2.
        world.Key(p.key);
        world.StepSeconds(p.secondsAfter);
    }
    EXPECT_EQ(manager->clicks, 2);

    MagnetSensor::OnCardboardTrigger().Raise();
    EXPECT_EQ(manager->clicks, 3);
    manager->isSceneActive = false;
    MagnetSensor::OnCardboardTrigger().Raise();
    // Waits out the cooldown, so that only isSceneActive can be what stops the key.
    world.StepSeconds(0.5);
    world.Key("RightShift");
    EXPECT_EQ(manager->clicks, 3);
}

TEST_F(Gaze, SlidersStepWithinTheirRangesAndTheHeightSliderMovesTheRig) {
    sl::Scene& vr = *world.scenes().GetSceneByName("VR Combined AR Scene");
    auto* height = sl::GameObject::CreateIn(vr, "Height", nullptr, true)->AddComponent<sl::Slider>();
    height->minValue = 4;
    height->maxValue = 30;
    manager->heightSlider = height;
    manager->zoomPlus = sl::GameObject::CreateIn(vr, "ZoomPlus", nullptr, true)->AddComponent<sl::Image>();
    manager->zoomMinus = sl::GameObject::CreateIn(vr, "ZoomMinus", nullptr, true)->AddComponent<sl::Image>();
    manager->zoomPercentageText = sl::GameObject::CreateIn(vr, "ZoomText", nullptr, true)->AddComponent<sl::Text>();
    sl::GameObject* driver = sl::GameObject::CreateIn(vr, "Driver");
    // Inactive until the slider is assigned, so the component becomes active again with its slider
    // in place.
    driver->SetActive(false);
    driver->AddComponent<HeightSlider>()->slider = height;
    driver->SetActive(true);

    manager->SetHeightSliderValue(0.5f);
    EXPECT_FLOAT_EQ(height->value(), 17); // halfway between 4 and 30
    world.StepSeconds(1.1);
    EXPECT_NEAR(rig->transform()->position().y, 17, 1e-3);
    EXPECT_FLOAT_EQ(VRCamera::instance()->cameraHeight, 17);

    // The argument is a step added to the normalised value: 0.5 + 0.45 = 0.95. The text shows what
    // is left to the top, 1 - 0.95 = 5%.
    manager->SetHeight(0.45f);
    EXPECT_NEAR(manager->targetHeight, 0.95f, 1e-5);
    EXPECT_EQ(manager->zoomPercentageText->text, "5%");
    EXPECT_EQ(manager->zoomMinus->color, (sl::Color{1, 0, 0, 1}));
    EXPECT_EQ(manager->zoomPlus->color, sl::Color::White());
    manager->SetHeight(2); // clamped at the top
    EXPECT_FLOAT_EQ(height->normalizedValue(), 1);
    EXPECT_EQ(manager->zoomPercentageText->text, "0%");
}

TEST(HeightSlider, WithoutAViewerRigTheSliderMovesNothing) {
    sl::TestWorld world;
    auto* slider = sl::GameObject::CreateIn(*world.scene, "Slider", nullptr, true)->AddComponent<sl::Slider>();
    sl::GameObject* driver = sl::GameObject::CreateIn(*world.scene, "Driver");
    driver->SetActive(false);
    driver->AddComponent<HeightSlider>()->slider = slider;
    driver->SetActive(true);
    slider->SetValue(0.7f); // no rig in this world: nothing to raise, nothing to fail
    world.Step();
    EXPECT_EQ(VRCamera::instance(), nullptr);
}

// The difference from menu to head is wrapped into -180 to 180 first. Within 30 degrees the menu
// stays; beyond, it moves by 5% of the difference, so 90 gives 4.5. From 170 to -170 is only 20
// degrees across the seam, so 170 stays; from 10 to 200 is 190, wrapped to -170, so the result is
// 10 - 8.5 = 1.5.
TEST(MenuDrift, TheMenuStaysWithinThirtyDegreesAndDriftsAfterTheGazeBeyond) {
    struct Case {
        float menu, head, expected;
    };
    for (Case c : {Case{0, 20, 0}, Case{0, -25, 0}, Case{0, 90, 4.5f}, Case{0, -90, -4.5f}, Case{170, -170, 170},
                   Case{10, 200, 10 + 0.05f * (-170.f)}})
        EXPECT_NEAR(VRCamera::DriftedMenuYaw(c.menu, c.head), c.expected, 1e-4) << c.menu << " " << c.head;
}

} // namespace
} // namespace starlume
