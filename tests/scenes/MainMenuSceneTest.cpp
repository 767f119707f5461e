#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ar/BaseMarkerScript.h"
#include "ar/IMarkerScript.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/StarsMarkerScript.h"
#include "catalogue/CardList.h"
#include "engine/services/Folders.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "scenes/SceneRegistry.h"

using namespace sl;

TEST(MainMenuScene, HoldsOneCardObjectPerPrintedCard) {
    TestWorld w;
    starlume::RegisterScenes(w.scenes());
    Scene* menu = w.scenes().LoadScene(starlume::kMainMenuSceneName, LoadSceneMode::Additive);
    ASSERT_TRUE(menu);
    auto cards = starlume::LoadCardList(Folders::AssetsFolder());
    ASSERT_TRUE(cards.problems.empty());
    ASSERT_GE(cards.cards.size(), 9u);
    // The marker class each kind of card carries.
    using starlume::BodyKind;
    const std::map<BodyKind, std::string> markerOfKind = {
        {BodyKind::Sun, "PlanetMarkerScript"},        {BodyKind::Planet, "PlanetMarkerScript"},
        {BodyKind::Moon, "IndieMoonMarkerScript"},    {BodyKind::Probe, "SatelliteMarkerScript"},
        {BodyKind::Star, "StarsMarkerScript"},        {BodyKind::Exoplanet, "ExoplanetMarkerScript"},
        {BodyKind::Galaxy, "GalaxyMarkerScript"},     {BodyKind::Comet, "CometMarkerScript"},
        {BodyKind::Asteroid, "AsteroidMarkerScript"},
    };
    for (const auto& entry : cards.cards) {
        GameObject* card = menu->Find("Cards/" + entry.name);
        ASSERT_TRUE(card) << entry.name;
        auto* target = card->GetComponent<starlume::tracking::ImageTargetBehaviour>();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->name(), entry.name);
        auto* marker = card->GetComponent<starlume::IMarkerScript>();
        ASSERT_TRUE(marker) << entry.name;
        EXPECT_TRUE(marker->GetCanvas()) << entry.name;
        EXPECT_TRUE(card->GetComponentByName(markerOfKind.at(entry.kind)))
            << entry.name << " is a " << starlume::BodyKindName(entry.kind);
        if (auto* base = card->GetComponent<starlume::BaseMarkerScript>()) {
            EXPECT_TRUE(base->model) << entry.name;
        }
    }
    w.Step(2);
}

TEST(MainMenuScene, CardsCarryRealRadiiAndTilts) {
    TestWorld w;
    starlume::RegisterScenes(w.scenes());
    Scene* menu = w.scenes().LoadScene(starlume::kMainMenuSceneName, LoadSceneMode::Additive);
    ASSERT_TRUE(menu);
    struct Case {
        const char* card;
        float radiusKm;
        float tilt;
    } planets[] = {{"Sun", 695700, 7.25f},     {"Mercury", 2439.7f, 0.034f}, {"Earth", 6371, 23.44f},
                   {"Venus", 6051.8f, 177.4f}, {"Jupiter", 69911, 3.13f},    {"Neptune", 24622, 28.32f}};
    for (auto& c : planets) {
        auto* p = menu->Find(std::string("Cards/") + c.card)->GetComponent<starlume::PlanetMarkerScript>();
        ASSERT_TRUE(p) << c.card;
        EXPECT_FLOAT_EQ(p->radius, c.radiusKm) << c.card;
        EXPECT_FLOAT_EQ(p->tiltAngle, c.tilt) << c.card;
        EXPECT_GT(p->speedSliderDefault, 0) << c.card;
        EXPECT_TRUE(p->tiltPivot && p->subPivot && p->pivot && p->model && p->shadowPivot && p->canvasParent &&
                    p->mainCanvas && p->refreshingCanvas && p->xPlane && p->checkPlane)
            << c.card;
    }
    auto* sun = menu->Find("Cards/Sun")->GetComponent<starlume::PlanetMarkerScript>();
    EXPECT_EQ(sun->orbits.size(), 8u);
    EXPECT_EQ(sun->planetCircleRenderers.size(), 8u);
    EXPECT_TRUE(sun->sunLight && sun->sunInstructions && sun->orbitInstructions);

    auto* moon = menu->Find("Cards/Moon")->GetComponent<starlume::IndieMoonMarkerScript>();
    ASSERT_TRUE(moon);
    EXPECT_FLOAT_EQ(moon->radius, 1737.4f);
    EXPECT_EQ(moon->targetPlanet, "Earth");
    for (auto* star : menu->Find("Cards")->GetComponentsInChildren<starlume::StarsMarkerScript>(true))
        EXPECT_GT(star->radius, 695700.f * 0.1f) << star->gameObject()->name() << " is in km";
}
