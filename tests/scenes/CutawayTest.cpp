// The cutaway of the planet and Sun cards in the card scene: a double tap on the card's cutaway
// collider opens the layers one by one and a second one closes them; a mode switch in the middle
// leaves it able to open again; a close forced during an opening closes cleanly.
#include <gtest/gtest.h>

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

} // namespace
