// The orbit-mode zoom of the card scene: two fingers spreading or closing scale the solar system
// on the Sun card within [0.05, 0.4], the zoom slider and its buttons do the same and the two
// agree, nothing changes outside orbit mode, and the speed slider sets the turning speed.
#include <gtest/gtest.h>

#include <string>

#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/SpeedSlider.h"
#include "ar/ZoomOrbit.h"
#include "ar/ZoomSlider.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Selectable.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

struct OrbitZoom : ::testing::Test {
    TestWorld w;
    Scene* menu = nullptr;
    PlanetsARManager* manager = nullptr;
    ZoomOrbit* pinch = nullptr;
    ZoomSlider* slider = nullptr;

    void SetUp() override {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        ASSERT_TRUE(w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive));
        w.Step(3);
        manager = PlanetsARManager::Instance();
        pinch = ZoomOrbit::Instance();
        // Its panel shows only in orbit mode: it wakes then.
        slider =
            w.scenes().GetSceneByName("Combined AR Scene")->Find("ARUI/ZoomSliderParent")->GetComponent<ZoomSlider>();
        ASSERT_TRUE(manager && pinch && slider);
    }
    void EnterOrbitModeWithTheSun() {
        manager->OnSwitchMode();
        dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
            .SetCard("Sun", TrackingStatus::TRACKED, Vector3{0, 0, 20}, Vector3{-90, 0, 0});
        w.StepSeconds(0.5);
    }
    float SunScale() { return menu->Find("Cards/Sun")->GetComponent<PlanetMarkerScript>()->pivot->localScale().x; }
    // Two fingers from `from` to `to` pixels apart over half a second, then lifted.
    void Spread(float from, float to) {
        for (int i = 0; i <= 30; ++i) {
            const float half = (from + (to - from) * static_cast<float>(i) / 30.f) / 2;
            w.input().QueueTouch(1, {640 - half, 300}, true);
            w.input().QueueTouch(2, {640 + half, 300}, true);
            w.Step();
        }
        w.input().QueueTouch(1, {0, 0}, false);
        w.input().QueueTouch(2, {0, 0}, false);
        w.StepSeconds(1); // the dampened zoom settles
    }
};

TEST_F(OrbitZoom, SpreadingFingersGrowsTheSystemAndItStaysWithinItsRange) {
    EnterOrbitModeWithTheSun();
    EXPECT_NEAR(SunScale(), 0.17985f, 1e-3f) << "the zoom starts at the slider's default size";
    Spread(100, 200);
    EXPECT_NEAR(pinch->Zoom, 0.629f / 2, 1e-3f) << "the pinch ratio halves the zoom";
    EXPECT_GT(SunScale(), 0.25f);
    EXPECT_NEAR(slider->slider->value(), pinch->reversedZoom, 1e-4f) << "the slider shows the same zoom";
    Spread(50, 5000);
    EXPECT_NEAR(SunScale(), 0.4f, 2e-3f);
    Spread(5000, 10);
    EXPECT_NEAR(SunScale(), 0.05f, 2e-3f);
    EXPECT_NEAR(manager->currentSunScaling, SunScale(), 1e-4f);
    Spread(10, 400); // zoomed all the way out, it still zooms back in
    EXPECT_GT(SunScale(), 0.05f);
}

TEST_F(OrbitZoom, TheStatedDefaultZoomOf50KeepsTheScaleInRange) {
    pinch->ZoomClamp = false; // the component's own defaults
    pinch->Zoom = 50;
    pinch->currentZoom = 50;
    EnterOrbitModeWithTheSun();
    EXPECT_GE(SunScale(), 0.05f - 1e-4f);
    EXPECT_LE(SunScale(), 0.4f + 1e-4f);
    EXPECT_LE(pinch->Zoom, 1);
}

TEST_F(OrbitZoom, TheSliderAndItsButtonsScaleTheSystemOnlyInOrbitMode) {
    slider->OnMinZoom();
    w.Step();
    EXPECT_NEAR(SunScale(), 0.4f, 1e-3f) << "outside orbit mode the slider changes nothing";
    EnterOrbitModeWithTheSun();
    const struct {
        const char* button;
        float scale;
    } cases[] = {{"ZoomIn", 0.4f}, {"ZoomOut", 0.05f}, {"ZoomDefault", 0.17985f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Scene* cardScene = w.scenes().GetSceneByName("Combined AR Scene");
        cardScene->Find(std::string("ARUI/ZoomSliderParent/") + c.button)->GetComponent<Button>()->onClick.Raise();
        w.StepSeconds(0.2);
        EXPECT_NEAR(SunScale(), c.scale, 1e-3f);
        EXPECT_NEAR(manager->currentSunScaling, c.scale, 1e-3f);
    }
}

TEST_F(OrbitZoom, ResetRestoresTheZoomAndTheSystemEasesBack) {
    EnterOrbitModeWithTheSun();
    Spread(100, 400);
    const float spread = SunScale();
    pinch->ResetZoom();
    EXPECT_NEAR(pinch->Zoom, pinch->initZoom, 1e-5f);
    w.Step();
    EXPECT_GT(SunScale(), 0.2f) << "currentZoom eases back over the following frames";
    EXPECT_LT(SunScale(), spread);
    w.StepSeconds(1.5);
    EXPECT_NEAR(SunScale(), 0.17985f, 1e-3f);
}

TEST_F(OrbitZoom, TheZoomGoesWithItsScene) {
    ASSERT_TRUE(w.scenes().UnloadScene("Combined AR Scene"));
    w.Step();
    EXPECT_EQ(ZoomOrbit::Instance(), nullptr);
}

TEST_F(OrbitZoom, TheSpeedSliderSetsTheTurningSpeed) {
    SpeedSlider::Instance()->slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(manager->globalSpeed, 7);
}

} // namespace
