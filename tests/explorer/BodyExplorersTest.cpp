// The body explorers over the menu scene: the moons explorer's planet and moon choice and its
// navigation, the probes explorer's wrap-around and dimension labels, the stars explorer's
// paging dial and panel, and the gallery scenes loading with their bodies and panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestWorld.h"
#include "explorer/moons/Controller_Moons.h"
#include "explorer/satellites/Controller_Satellites.h"
#include "explorer/stars/Controller_Stars.h"
#include "explorer/stars/GenericSliderNavigator.h"
#include "scenes/SceneRegistry.h"

using namespace starlume;

namespace {

struct BodyScene : ::testing::Test {
    sl::TestWorld w;
    sl::Scene* scene = nullptr;

    void Load(const char* name) {
        RegisterScenes(w.scenes());
        w.scenes().LoadScene(kMainMenuSceneName, sl::LoadSceneMode::Additive);
        scene = w.scenes().LoadScene(name, sl::LoadSceneMode::Additive);
        ASSERT_TRUE(scene);
        w.StepSeconds(1.2);
    }
    template <class T> T* Controller() { return w.scenes().FindObjectOfType<T>(); }
};

std::string NameOf(const sl::Component* c) { return c ? c->gameObject()->name() : std::string("(none)"); }

// --- moons ---------------------------------------------------------------------------------------

struct MoonsScene : BodyScene {
    Controller_Moons* c = nullptr;
    void SetUp() override {
        Load("Scene_Moons");
        c = Controller<Controller_Moons>();
        ASSERT_TRUE(c);
    }
};

TEST_F(MoonsScene, PickingJupiterFocusesIoAndPlaysItsNarrationAfterOneSecond) {
    EXPECT_EQ(NameOf(c->curMoon.get()), "Moon");
    c->toggles_planet[2]->SetIsOn(true);
    w.StepSeconds(0.5);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Io");
    EXPECT_FALSE(c->isObjectInFocus) << "still flying";
    w.StepSeconds(0.7);
    EXPECT_TRUE(c->isObjectInFocus);
    ASSERT_TRUE(c->audioSource_vo);
    EXPECT_TRUE(c->audioSource_vo->isPlaying());
    EXPECT_EQ(c->text_moonName->text, "Io");
    EXPECT_EQ(c->text_planet->text, "Jupiter");
    EXPECT_EQ(c->numberingText->text, "1/4");
}

TEST_F(MoonsScene, ThreeQuickNextsSwitchThePlanetOnceASecondAfterTheLast) {
    ASSERT_EQ(c->curNavIndex, 1); // the Earth
    for (int i = 0; i < 3; ++i) {
        c->HandleButton_Navigation(1);
        w.StepSeconds(0.3);
    }
    EXPECT_EQ(c->curNavIndex, 4);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Moon") << "not switched before the second is up";
    w.StepSeconds(0.9);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Titania");
    EXPECT_TRUE(c->toggles_planet[4]->isOn());
    for (const auto& t : c->toggles_moons) // only Uranus's moon toggles are shown
        EXPECT_EQ(t->gameObject()->activeSelf(), t->gameObject()->name().ends_with("_4")) << NameOf(t.get());
}

TEST_F(MoonsScene, EveryGroupIsReachedAndTheEndsHold) {
    // Seven groups (Pluto's Charon the seventh) on a picker of six bands: the last is still reached.
    for (int i = 0; i < 8; ++i) c->HandleButton_Navigation(1);
    EXPECT_EQ(c->curNavIndex, 6);
    w.StepSeconds(2.2);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Charon");
    EXPECT_EQ(c->text_moonType->text, "Regular");
    c->HandleButton_Navigation(0); // neither direction: nothing moves
    EXPECT_EQ(c->curNavIndex, 6);
    for (int i = 0; i < 9; ++i) c->HandleButton_Navigation(-1);
    EXPECT_EQ(c->curNavIndex, 0);
}

TEST_F(MoonsScene, TheChosenMoonCannotBeChosenAgainAndDraggingWaitsForTheFlight) {
    c->toggles_planet[2]->SetIsOn(true);
    w.StepSeconds(1.5);
    sl::Toggle* europa = nullptr;
    for (const auto& t : c->toggles_moons)
        if (t->gameObject()->name() == "Moon_Europa_2") europa = t.get();
    ASSERT_TRUE(europa);
    europa->SetIsOn(true);
    EXPECT_EQ(NameOf(c->curMoon.get()), "Europa");
    EXPECT_FALSE(europa->interactable);
    EXPECT_EQ(c->numberingText->text, "2/4");
    c->CheckDrag({40, 0});
    EXPECT_EQ(c->dragX, 0) << "no orbiting during the flight";
    w.StepSeconds(1.2);
    c->CheckDrag({40, 0});
    EXPECT_GT(c->dragX, 0);
    // The zoom range is half to twice the distance measured on arrival.
    EXPECT_NEAR(c->slider->minValue, c->bodyDistance * 0.5f, 1e-3f);
    EXPECT_NEAR(c->slider->maxValue, c->bodyDistance * 2, 1e-3f);
}
}
