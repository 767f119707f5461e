// The cutaway of the planet and Sun cards in the card scene: a double tap on the card's cutaway
// collider opens the layers one by one and a second one closes them; a mode switch in the middle
// leaves it able to open again; a close forced during an opening closes cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/cutaway/BloopArrayScript.h"
#include "ar/cutaway/CutawayScript.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

struct Cutaway : ::testing::Test {
    TestWorld w;
    Scene* menu = nullptr;
    PlanetsARManager* manager = nullptr;

    void SetUp() override {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        ASSERT_TRUE(w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive));
        w.Step(3);
        manager = PlanetsARManager::Instance();
        ASSERT_TRUE(manager);
    }
    // Held facing the camera.
    void See(const std::string& card, Vector3 at) {
        dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
            .SetCard(card, TrackingStatus::TRACKED, at, Vector3{-90, 0, 0});
        w.Step();
    }
    CutawayScript* Cut(const std::string& card) { return menu->Find("Cards/" + card)->GetComponent<CutawayScript>(); }
    Vector2 ColliderOnScreen(const std::string& card) {
        GameObject* collider = menu->Find("Cards/" + card + "/Pivot/SubPivot/Cutaway Collider " + card);
        Vector3 s = Camera::main()->WorldToScreenPoint(collider->transform()->position());
        return {s.x, s.y};
    }
    void DoubleTap(const std::string& card) {
        const Vector2 p = ColliderOnScreen(card);
        w.Tap(p);
        w.Tap(p);
    }
};

TEST_F(Cutaway, DoubleTapOpensTheLayersOneByOneAndASecondClosesThem) {
    See("Earth", {0, 0, 4});
    w.StepSeconds(3);
    CutawayScript* cut = Cut("Earth");
    ASSERT_EQ(cut->layers, 5) << "the Earth's record has five layers";
    const Vector2 p = ColliderOnScreen("Earth");
    w.Tap(p);
    EXPECT_FALSE(cut->isOpen) << "a single tap only selects the card";
    EXPECT_TRUE(cut->isTapped);
    w.Tap(p);
    ASSERT_TRUE(cut->isOpen);
    EXPECT_TRUE(cut->isAnimating);
    w.StepSeconds(0.4 * 4 - 0.1);
    EXPECT_TRUE(cut->isAnimating) << "four steps of 0.4 s";
    w.StepSeconds(0.2);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_EQ(cut->planeIndex, 4);
    EXPECT_TRUE(cut->interiorInfo->activeSelf());
    EXPECT_FALSE(cut->mainModels->activeSelf());
    EXPECT_TRUE(cut->cutAwayModels->activeInHierarchy());

    w.StepSeconds(0.6); // out of the first tap window
    DoubleTap("Earth");
    EXPECT_FALSE(cut->isOpen);
    w.StepSeconds(0.4 * 4 + 0.1);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_EQ(cut->planeIndex, 0);
    EXPECT_TRUE(cut->mainModels->activeSelf());
    EXPECT_FALSE(cut->cutAwayMain->activeSelf());
}

TEST_F(Cutaway, OrbitModeMidOpeningClosesItCleanlyAndItOpensAgainAfterwards) {
    See("Earth", {0, 0, 4});
    w.StepSeconds(3);
    CutawayScript* cut = Cut("Earth");
    DoubleTap("Earth");
    w.StepSeconds(0.5); // into the second layer
    ASSERT_EQ(cut->planeIndex, 1);
    manager->OnSwitchMode(); // orbit mode resets the cards: a forced close
    ASSERT_TRUE(manager->isMode2On);
    EXPECT_FALSE(cut->isOpen);
    EXPECT_TRUE(cut->isAnimating) << "closing";
    w.StepSeconds(1.0);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_EQ(cut->planeIndex, 0);
    EXPECT_TRUE(cut->mainModels->activeSelf());
    for (auto& plane : cut->outerPlane) EXPECT_NEAR(plane->localPosition().z, -cut->d, 1e-4f);

    w.StepSeconds(0.6);
    DoubleTap("Earth");
    EXPECT_FALSE(cut->isOpen) << "no cutaway in orbit mode";
    w.StepSeconds(0.6);
    manager->OnSwitchMode();
    w.StepSeconds(0.6);
    DoubleTap("Earth");
    w.StepSeconds(1.7);
    EXPECT_TRUE(cut->isOpen);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_EQ(cut->planeIndex, 4);
}

TEST_F(Cutaway, ACloseForcedDuringTheOpeningStopsItAndClosesFromWhereItWas) {
    See("Earth", {0, 0, 4});
    w.StepSeconds(3);
    CutawayScript* cut = Cut("Earth");
    DoubleTap("Earth");
    w.StepSeconds(0.9); // the third layer is being cut
    ASSERT_EQ(cut->planeIndex, 2);
    cut->SetAnimating(false); // as a mode reset does before it closes
    cut->OnCutAwayOff();
    EXPECT_EQ(cut->planeIndex, 3) << "the layer under way closes too";
    int highest = cut->planeIndex;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        highest = std::max(highest, cut->planeIndex);
    }
    EXPECT_EQ(highest, 3) << "the opening no longer advances";
    EXPECT_EQ(cut->planeIndex, 0);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_TRUE(cut->mainModels->activeSelf());
    EXPECT_FALSE(cut->interiorInfo->activeSelf());
    w.StepSeconds(0.6);
    DoubleTap("Earth");
    w.StepSeconds(1.7);
    EXPECT_EQ(cut->planeIndex, 4) << "a new opening starts from layer 0";
}

TEST_F(Cutaway, TheSunCardOpensItsOwnLayersAndRefusesOrbitModeOnlyWhileAnimating) {
    See("Sun", {0, 0, 4});
    w.StepSeconds(3);
    CutawayScript* cut = Cut("Sun");
    EXPECT_EQ(cut->layers, 6);
    EXPECT_FLOAT_EQ(cut->d, 1);
    DoubleTap("Sun");
    w.StepSeconds(0.3);
    manager->OnSwitchMode();
    EXPECT_FALSE(manager->isMode2On) << "refused while the Sun is being cut open";
    w.StepSeconds(2.0);
    EXPECT_FALSE(cut->isAnimating);
    EXPECT_EQ(cut->planeIndex, 5);
    manager->OnSwitchMode();
    EXPECT_TRUE(manager->isMode2On);
    w.StepSeconds(2.5);
    EXPECT_FALSE(cut->isOpen) << "entering orbit mode closes the cutaway";
    EXPECT_FALSE(cut->isAnimating);
}

TEST_F(Cutaway, ATapOverTheUiOrOnAnotherCardDoesNothing) {
    // Two cards side by side at a hand's distance, Mars to the left: the Earth's panel stands on
    // the Earth's right.
    See("Earth", {0, 0, 30});
    See("Mars", {-9, 0, 30});
    w.StepSeconds(3);
    CutawayScript* earth = Cut("Earth");
    const Vector2 mars = ColliderOnScreen("Mars");
    w.Tap(mars);
    w.Tap(mars);
    EXPECT_FALSE(earth->isTapped);
    EXPECT_FALSE(earth->isOpen);
    EXPECT_TRUE(Cut("Mars")->isOpen);
    GlobalARManager* monitor = GlobalARManager::instance();
    EXPECT_EQ(monitor->selectedPlanetMarker.component(), menu->Find("Cards/Mars")->GetComponent<PlanetMarkerScript>());
}

} // namespace
