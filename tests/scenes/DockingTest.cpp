// Moon and probe cards docking to planet cards in the card scene, by the distances of the card
// objects: to their own planet card even with another planet card nearer, without flicker, and
// undocking from the card they docked to; and the probe's instruments tab.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/SatelliteMarkerScript.h"
#include "ar/panels/CardPanelFillers.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

struct Docking : ::testing::Test {
    TestWorld w;
    Scene* menu = nullptr;

    void SetUp() override {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        ASSERT_TRUE(w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive));
        w.Step(3);
    }
    void See(const std::string& card, float x) {
        dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
            .SetCard(card, TrackingStatus::TRACKED, sl::Vector3{x, 0, 20}, sl::Vector3{-90, 0, 0});
        w.Step(3); // the card monitor lists it at the next physics step
    }
    void Lose(const std::string& card) {
        dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
            .SetCard(card, TrackingStatus::NO_POSE);
        w.Step(3);
    }
    template <class T> T* Marker(const std::string& card) { return menu->Find("Cards/" + card)->GetComponent<T>(); }
    // Whether the planet card shows the named miniature.
    bool Shows(const std::string& planet, const std::string& mini) {
        GameObject* m = menu->Find("Cards/" + planet + "/Pivot/" + mini + " orbit/" + mini);
        return m && m->activeSelf();
    }
};

TEST_F(Docking, AMoonDocksToItsOwnPlanetAtTheDistancesWithAnotherPlanetNearer) {
    auto* moon = Marker<IndieMoonMarkerScript>("Moon");
    See("Earth", 0);
    See("Mars", 8);
    See("Moon", 14); // 14 from the Earth card, 6 from the Mars card
    EXPECT_TRUE(moon->isMoonActivated);
    EXPECT_TRUE(Shows("Earth", "Moon"));
    for (int step = 0; step < 60; ++step) {
        w.Step();
        ASSERT_TRUE(moon->isMoonActivated) << "no flicker, step " << step;
        ASSERT_TRUE(Shows("Earth", "Moon"));
    }
    EXPECT_TRUE(moon->moonCircle->activeSelf());
    See("Moon", 16);
    EXPECT_FALSE(moon->isMoonActivated);
    EXPECT_FALSE(Shows("Earth", "Moon"));
    EXPECT_FALSE(moon->moonCircle->activeSelf());
    See("Moon", 10);
    EXPECT_TRUE(Shows("Earth", "Moon"));
}

TEST_F(Docking, AMoonWhosePlanetIsNotInViewNeverDocks) {
    auto* moon = Marker<IndieMoonMarkerScript>("Moon");
    See("Mars", 0);
    See("Moon", 2);
    w.Step(10);
    EXPECT_FALSE(moon->isMoonActivated);
}

TEST_F(Docking, TwoMoonsOfOnePlanetDockIndependently) {
    See("Mars", 0);
    See("Phobos", 5);
    See("Deimos", 30);
    EXPECT_TRUE(Shows("Mars", "Phobos"));
    EXPECT_FALSE(Shows("Mars", "Deimos"));
    See("Deimos", -5);
    See("Phobos", 40);
    EXPECT_FALSE(Shows("Mars", "Phobos"));
    EXPECT_TRUE(Shows("Mars", "Deimos"));
}

TEST_F(Docking, AMoonDocksAgainAfterItsPlanetCardWasLostAndFound) {
    auto* moon = Marker<IndieMoonMarkerScript>("Moon");
    See("Earth", 0);
    See("Moon", 10);
    ASSERT_TRUE(Shows("Earth", "Moon"));
    Lose("Earth");
    EXPECT_FALSE(Shows("Earth", "Moon"));
    EXPECT_FALSE(moon->isMoonActivated);
    See("Earth", 0);
    EXPECT_TRUE(moon->isMoonActivated);
    EXPECT_TRUE(Shows("Earth", "Moon")) << "shown again, not toggled the wrong way";
}

TEST_F(Docking, AProbeDocksToItsDestinationAndUndocksFromIt) {
    auto* juno = Marker<SatelliteMarkerScript>("Juno");
    ASSERT_EQ(juno->targetPlanet, "Jupiter");
    See("Jupiter", 0);
    See("Earth", 6); // Earth carries a Juno miniature too, and is nearer
    See("Juno", 9);
    EXPECT_TRUE(juno->isSatelliteActivated);
    w.StepSeconds(0.5);
    EXPECT_NEAR(juno->modelPivot->transform()->localScale().x, 0.3f, 1e-3f);
    for (int step = 0; step < 60; ++step) {
        w.Step();
        ASSERT_TRUE(Shows("Jupiter", "Juno")) << "no flicker, step " << step;
        ASSERT_FALSE(Shows("Earth", "Juno"));
    }
    See("Juno", 20);
    EXPECT_FALSE(juno->isSatelliteActivated);
    EXPECT_FALSE(Shows("Jupiter", "Juno"));
    w.StepSeconds(0.5);
    EXPECT_NEAR(juno->modelPivot->transform()->localScale().x, 1.f, 1e-3f);
}

TEST_F(Docking, AProbeWithoutADestinationCardDocksToTheNearestPlanetItVisited) {
    auto* voyager = Marker<SatelliteMarkerScript>("Voyager 1");
    EXPECT_TRUE(voyager->targetPlanet.empty());
    See("Jupiter", 0);
    See("Saturn", 12);
    See("Voyager 1", 10);
    EXPECT_TRUE(Shows("Saturn", "Voyager 1"));
    EXPECT_FALSE(Shows("Jupiter", "Voyager 1"));
    See("Voyager 1", 3);
    EXPECT_TRUE(Shows("Jupiter", "Voyager 1"));
    EXPECT_FALSE(Shows("Saturn", "Voyager 1")) << "undocked from the card it had docked to";
}

TEST_F(Docking, TheProbesInstrumentsTabTurnsTheModelToEachInstrument) {
    auto* juno = Marker<SatelliteMarkerScript>("Juno");
    See("Juno", 0);
    w.StepSeconds(1);
    ASSERT_EQ(juno->InstrumentCount(), 4);
    juno->OnSwitchToInstruments();
    EXPECT_FALSE(juno->isLabelsPanel);
    juno->OnSwitchToInstruments();
    EXPECT_FALSE(juno->isLabelsPanel) << "a second switch within 0.6 s is ignored";
    w.StepSeconds(0.6);
    EXPECT_NEAR(juno->modelSubPivot->transform()->localEulerAngles().y, 30, 0.1f) << "JunoCam's angle";
    EXPECT_TRUE(juno->instrumentSignals[0]->activeSelf());
    EXPECT_FALSE(juno->instrumentSignals[1]->activeSelf());
    EXPECT_FLOAT_EQ(juno->instrumentDescriptions[0]->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(juno->instrumentDescriptions[1]->transform()->localScale().x, 0);
    auto* panel = juno->satelliteCanvas.get();
    EXPECT_EQ(panel->instrumentButtonTexts[0]->color, Color(0, 1, 1, 1));
    EXPECT_EQ(panel->instrumentName->text, "JunoCam");

    panel->OnClickInstrument(2); // the panel's instrument button
    w.StepSeconds(0.6);
    EXPECT_NEAR(juno->modelSubPivot->transform()->localEulerAngles().x, 25, 0.1f);
    EXPECT_NEAR(juno->modelSubPivot->transform()->localEulerAngles().y, 90, 0.1f);
    EXPECT_EQ(panel->instrumentButtonTexts[2]->color, Color(0, 1, 1, 1));
    EXPECT_EQ(panel->instrumentButtonTexts[0]->color, Color(0.5f, 0.5f, 0.5f, 1));
    juno->OnClickInstrument(9); // past the instruments: nothing
    EXPECT_TRUE(juno->instrumentSignals[2]->activeSelf());

    Lose("Juno");
    See("Juno", 0);
    w.StepSeconds(0.6);
    EXPECT_FALSE(juno->isLabelsPanel) << "found again on the tab it was on";
    EXPECT_NEAR(juno->modelSubPivot->transform()->localEulerAngles().y, 30, 0.1f) << "straight to the first";
}

TEST_F(Docking, AProbeWithoutInstrumentsSwitchesTabsSafely) {
    auto* juno = Marker<SatelliteMarkerScript>("Juno");
    See("Juno", 0);
    juno->satStats->instruments.clear();
    juno->instrumentDescriptions.pop_back(); // and lists of different lengths
    juno->OnSwitchToInstruments();
    juno->OnClickInstrument(0);
    juno->OnClickInstrument(3);
    w.StepSeconds(0.7);
    juno->OnSwitchToInstruments();
    EXPECT_TRUE(juno->isLabelsPanel);
}

} // namespace
