// The card scene over the menu scene, driven by the simulated tracking kit: the planet intro,
// the panel choice, relative sizes and the orbit-mode placement game.
#include <gtest/gtest.h>

#include <string>

#include "ar/GlobalARManager.h"
#include "ar/IMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/TrackerCanvas.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

const char* const kOrder[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

struct CardScene : ::testing::Test {
    TestWorld w;
    Scene* menu = nullptr;
    PlanetsARManager* manager = nullptr;
    GlobalARManager* monitor = nullptr;

    void SetUp() override {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        ASSERT_TRUE(w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive));
        w.Step(3);
        manager = PlanetsARManager::Instance();
        monitor = GlobalARManager::instance();
        ASSERT_TRUE(manager && monitor);
    }
    tracking::SimulatedTrackingKit& Kit() {
        return dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance());
    }
    void See(const std::string& card, Vector3 at, TrackingStatus s = TrackingStatus::TRACKED) {
        Kit().SetCard(card, s, at);
        w.Step();
    }
    void Lose(const std::string& card) {
        Kit().SetCard(card, TrackingStatus::NO_POSE);
        w.Step();
    }
    PlanetMarkerScript* Planet(const std::string& name) {
        return menu->Find("Cards/" + name)->GetComponent<PlanetMarkerScript>();
    }
};

TEST_F(CardScene, FoundPlanetPunchesPopsItsPanelAndSweepsTheTilt) {
    PlanetMarkerScript* earth = Planet("Earth");
    See("Earth", {0, 0, 10});
    EXPECT_TRUE(earth->GetIsCardActive());
    EXPECT_TRUE(earth->canvasParent->gameObject()->activeSelf());
    EXPECT_FALSE(earth->mainCanvas->gameObject()->activeSelf()) << "the panel pops in after 0.2 s";
    w.StepSeconds(0.3);
    EXPECT_TRUE(earth->isUIActive);
    w.StepSeconds(2.1);
    EXPECT_FALSE(earth->isIntroAnimating);
    EXPECT_EQ(earth->trackerCanvas->angleText->text, "23.4\u00b0");
    EXPECT_NEAR(earth->trackerCanvas->redAngle->fillAmount, 23.44f / 360.f, 1e-5f);
    EXPECT_NEAR(earth->tiltPivot->transform()->localEulerAngles().x, 23.44f, 0.01f);
    EXPECT_TRUE(earth->mainCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(earth->mainCanvas->enabled());

    // Found again (tracked to extended tracked): the intro restarts from 0.
    See("Earth", {0, 0, 10}, TrackingStatus::EXTENDED_TRACKED);
    w.StepSeconds(1.2);
    EXPECT_LT(earth->angleAmount, 10.f);
    Lose("Earth");
    EXPECT_FALSE(earth->canvasParent->gameObject()->activeSelf());
    EXPECT_FALSE(earth->mainCanvas->enabled());
}

TEST_F(CardScene, TheNearestCardKeepsThePanelUntilItIsLost) {
    PlanetMarkerScript* earth = Planet("Earth");
    PlanetMarkerScript* mars = Planet("Mars");
    Kit().SetCard("Earth", TrackingStatus::TRACKED, Vector3{0, 0, 10});
    Kit().SetCard("Mars", TrackingStatus::TRACKED, Vector3{0, 0, 20});
    w.Step(3);
    EXPECT_EQ(monitor->selectedPlanetMarker.get(), earth);
    EXPECT_TRUE(earth->GetCanvas()->activeSelf());
    EXPECT_FALSE(mars->GetCanvas()->activeSelf());
    See("Mars", {0, 0, 5});
    w.Step(2);
    EXPECT_EQ(monitor->selectedPlanetMarker.get(), earth) << "a selection holds while its card is tracked";
    Lose("Earth");
    w.Step(3);
    EXPECT_EQ(monitor->selectedPlanetMarker.get(), mars);
    EXPECT_TRUE(mars->GetCanvas()->activeSelf());
}

TEST_F(CardScene, ACardOfEveryKindTakesItsPanelAwayWhenLostAndBackWhenFound) {
    for (const char* card : {"Moon", "Voyager 1", "Sirius", "51 Pegasi b", "Milky Way", "Halley", "Ceres"}) {
        SCOPED_TRACE(card);
        IMarkerScript* marker = nullptr;
        for (auto& c : menu->Find(std::string("Cards/") + card)->components())
            if ((marker = dynamic_cast<IMarkerScript*>(c.get()))) break;
        ASSERT_TRUE(marker && marker->GetCanvas());
        See(card, {0, 0, 6});
        w.StepSeconds(1);
        EXPECT_TRUE(marker->GetCanvas()->activeInHierarchy());
        Lose(card);
        w.Step(2);
        EXPECT_FALSE(marker->GetCanvas()->activeInHierarchy()) << "a lost card's panel stays up over the next card";
        See(card, {0, 0, 6});
        w.StepSeconds(1);
        EXPECT_TRUE(marker->GetCanvas()->activeInHierarchy());
        Lose(card);
        w.Step(2);
    }
}

TEST_F(CardScene, APanelStandsLeftOfItsBodyWhereItWouldCoverAnotherCard) {
    // At a hand's distance: the Earth alone keeps its panel on its right; with the Moon card
    // brought up on that side, the panel goes to the Earth's left.
    auto panelSide = [&] {
        const Transform* anchor = menu->Find("Cards/Earth/PanelAnchor")->transform();
        return anchor->position().x - Planet("Earth")->model->position().x;
    };
    See("Earth", {-4.5f, 0, 34});
    w.StepSeconds(1);
    EXPECT_GT(panelSide(), 0.f);
    See("Moon", {4.5f, 0, 34});
    w.StepSeconds(1);
    EXPECT_LT(panelSide(), 0.f);
}

TEST_F(CardScene, AnUnseenSunCardKeepsItsPanelsHiddenWhenOrbitModeEnds) {
    See("Sun", {0, 0, 30});
    w.StepSeconds(3);
    Lose("Sun");
    w.Step(2);
    manager->OnSwitchMode();
    w.StepSeconds(1);
    manager->OnSwitchMode();
    w.StepSeconds(1);
    EXPECT_FALSE(Planet("Sun")->canvasParent->gameObject()->activeInHierarchy());
}

TEST_F(CardScene, CardsAreSizedRelativeToTheLargestInView) {
    PlanetMarkerScript* earth = Planet("Earth");
    PlanetMarkerScript* mars = Planet("Mars");
    Kit().SetCard("Earth", TrackingStatus::TRACKED, Vector3{-5, 0, 10});
    Kit().SetCard("Mars", TrackingStatus::TRACKED, Vector3{5, 0, 10});
    w.Step(3);
    w.StepSeconds(0.5);
    EXPECT_EQ(mars->relativeSizeText->text, "0.532x the size of Earth");
    EXPECT_EQ(earth->relativeSizeText->text, "");
    EXPECT_NEAR(mars->model->localScale().x, 3389.5f / 6371.f, 1e-3f);
    EXPECT_NEAR(earth->model->localScale().x, 1.f, 1e-3f);
}

TEST_F(CardScene, OrbitGamePlacesThePlanetsInOrderAroundTheSun) {
    manager->OnSwitchMode();
    ASSERT_TRUE(manager->isMode2On);
    w.StepSeconds(0.5);
    See("Sun", {0, 0, 40});
    ASSERT_TRUE(manager->isSunDetected);
    EXPECT_EQ(manager->orbitInstructions->text, "Track planet #1");

    // A wrong card first: its cross shows, the device vibrates once in the 2 s quiet time.
    See("Earth", {10, 0, 40});
    w.Step(3);
    EXPECT_FALSE(Planet("Earth")->isOrbitActivated);
    EXPECT_TRUE(Planet("Earth")->xPlane->activeSelf());
    w.StepSeconds(1);
    EXPECT_EQ(Device::Shared().vibration.log().size(), 1u);
    Lose("Earth");

    for (int i = 0; i < 8; ++i) {
        See(kOrder[i], {12, 0, 40});
        w.Step(2);
        EXPECT_TRUE(Planet(kOrder[i])->isOrbitActivated) << kOrder[i];
        EXPECT_TRUE(manager->orbits[static_cast<std::size_t>(i)]->activeSelf()) << kOrder[i];
        EXPECT_EQ(manager->planetOrbitsIndex, i + 1);
        if (i < 7) {
            EXPECT_EQ(manager->orbitInstructions->text, "Track planet #" + std::to_string(i + 2));
        }
        Lose(kOrder[i]);
    }
    EXPECT_EQ(manager->orbitInstructions->text, "");

    // Past the end of the order: an unplaced card near the Sun places nothing and breaks nothing.
    Planet("Mars")->isOrbitActivated = false;
    std::size_t vibrations = Device::Shared().vibration.log().size();
    w.StepSeconds(2.5);
    See("Mars", {12, 0, 40});
    w.Step(5);
    EXPECT_EQ(manager->planetOrbitsIndex, 8);
    EXPECT_FALSE(Planet("Mars")->isOrbitActivated);
    EXPECT_EQ(Device::Shared().vibration.log().size(), vibrations);

    // Leaving orbit mode resets the game.
    w.StepSeconds(0.5);
    manager->OnSwitchMode();
    EXPECT_FALSE(manager->isMode2On);
    EXPECT_EQ(manager->planetOrbitsIndex, 0);
    EXPECT_FALSE(manager->orbits[0]->activeSelf());
}

TEST_F(CardScene, WithoutTheSunInViewNothingIsPlacedAndTheBannerOpens) {
    manager->OnSwitchMode();
    w.StepSeconds(2.5);
    See("Mercury", {12, 0, 40});
    w.StepSeconds(0.5);
    EXPECT_FALSE(Planet("Mercury")->isOrbitActivated);
    EXPECT_NEAR(manager->orbitModeNotif->rectTransform()->sizeDelta().x, 0, 0.5f);
    See("Sun", {0, 0, 40});
    w.StepSeconds(0.5);
    EXPECT_TRUE(Planet("Mercury")->isOrbitActivated);
    EXPECT_NEAR(manager->orbitModeNotif->rectTransform()->sizeDelta().x, -manager->orbitNotifInitWidth, 0.5f);
}

TEST_F(CardScene, TogglesLockEachOtherForFourTenthsOfASecond) {
    manager->OnSwitchMode();
    manager->OnSwitchMode();
    EXPECT_TRUE(manager->isMode2On) << "the second switch within 0.4 s is ignored";
    EXPECT_FALSE(manager->orbitToggleButton->interactable);
    w.StepSeconds(0.45);
    EXPECT_TRUE(manager->orbitToggleButton->interactable);
    manager->OnSwitchMode();
    EXPECT_FALSE(manager->isMode2On);
    // The first entry scaled the Sun to 0.18; later entries take the orbit zoom's size, which
    // starts at the zoom slider's default, the same 0.18.
    w.StepSeconds(0.45);
    manager->OnSwitchMode();
    w.StepSeconds(0.3);
    EXPECT_NEAR(Planet("Sun")->pivot->localScale().x, 0.371f * 0.35f + 0.05f, 1e-3f);
}

TEST_F(CardScene, InfoLayerOffHidesPanelsAndOnReplaysTheIntro) {
    PlanetMarkerScript* earth = Planet("Earth");
    See("Earth", {0, 0, 10});
    w.StepSeconds(0.1); // hidden before the panel was fully shown
    manager->OnHideAllUI();
    EXPECT_FALSE(manager->isInfoOn);
    EXPECT_FALSE(earth->canvasParent->gameObject()->activeSelf());
    EXPECT_FALSE(manager->speedSliderParent->activeSelf());
    w.StepSeconds(0.5);
    manager->OnHideAllUI();
    EXPECT_TRUE(earth->canvasParent->gameObject()->activeSelf());
    w.StepSeconds(0.8);
    EXPECT_TRUE(earth->isIntroAnimating) << "the panel was never fully shown: the tilt intro replays";
    w.StepSeconds(1.5);
    EXPECT_TRUE(earth->isUIActive);
    EXPECT_EQ(earth->trackerCanvas->angleText->text, "23.4\u00b0");
}

// In a window too narrow for the instructions on either side of the Sun, they stand centred
// under it, inside the window.
TEST(CardSceneNarrow, TheOrbitInstructionsStandUnderTheSunWhereNeitherSideHoldsThem) {
    TestWorld w;
    w.screen.width = 720;
    w.screen.height = 1280;
    RegisterScenes(w.scenes());
    Scene* menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
    ASSERT_TRUE(w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive));
    w.Step(3);
    PlanetsARManager::Instance()->OnSwitchMode();
    w.StepSeconds(0.5);
    dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance())
        .SetCard("Sun", TrackingStatus::TRACKED, Vector3{0, 0, 40});
    w.StepSeconds(2); // the panel pops in
    const Camera* camera = tracking::TrackingKit::Instance().arCamera->GetComponent<Camera>();
    PlanetMarkerScript* sun = menu->Find("Cards/Sun")->GetComponent<PlanetMarkerScript>();
    Transform* panel = sun->sunInstructions->transform();
    const float width = panel->gameObject()->rectTransform()->sizeDelta().x * panel->lossyScale().x;
    const Vector3 left = camera->WorldToScreenPoint(panel->position());
    const Vector3 right = camera->WorldToScreenPoint(panel->position() + camera->transform()->right() * width);
    const Vector3 body = camera->WorldToScreenPoint(sun->model->position());
    EXPECT_GE(left.x, 0);
    EXPECT_LE(right.x, 720);
    EXPECT_LT(left.y, body.y) << "under the Sun";
    EXPECT_NEAR((left.x + right.x) / 2, body.x, 2);
}

} // namespace

// The orbit game's texts face the camera at one size on the screen: "Track planet #N" above the
// Sun at any distance, and the instructions beside it step to the Sun's left for a card lying
// on its right, where they would cover that card's planet.
TEST_F(CardScene, OrbitTextsKeepTheirScreenSizeAndStepAsideForACard) {
    manager->OnSwitchMode();
    w.StepSeconds(0.5);
    const Camera* camera = tracking::TrackingKit::Instance().arCamera->GetComponent<Camera>();
    Transform* heading = manager->orbitInstructions->transform();
    auto screenHeight = [&] {
        const float top = camera
                              ->WorldToScreenPoint(heading->position() +
                                                   camera->transform()->up() * 0.5f * heading->lossyScale().y * 44)
                              .y;
        const float bottom = camera
                                 ->WorldToScreenPoint(heading->position() -
                                                      camera->transform()->up() * 0.5f * heading->lossyScale().y * 44)
                                 .y;
        return top - bottom;
    };
    float heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        See("Sun", {0, 0, i == 0 ? 20.f : 60.f});
        w.Step(2);
        ASSERT_TRUE(heading->gameObject()->activeInHierarchy());
        heights[i] = screenHeight();
        const Vector3 sun = camera->WorldToScreenPoint(Planet("Sun")->model->position());
        EXPECT_GT(camera->WorldToScreenPoint(heading->position()).y, sun.y) << "the heading stands above the Sun";
    }
    EXPECT_GT(heights[1], 0.55f * heights[0]) << "a far Sun keeps its heading readable";

    Transform* instructions = Planet("Sun")->sunInstructions->transform();
    const float sunX = camera->WorldToScreenPoint(Planet("Sun")->model->position()).x;
    w.Step(2);
    EXPECT_GT(camera->WorldToScreenPoint(instructions->position()).x, sunX);
    See("Mercury", {6, 0, 60});
    w.Step(2);
    EXPECT_LT(camera->WorldToScreenPoint(instructions->position()).x, sunX)
        << "beside a card on the right, it goes left";
}
