// The menu scene builds a card's content when the card is first found or looked up: a card built
// then behaves as one built with the scene, whatever the card scene went through before, its
// bodies and miniatures turned as far as they would have been.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ar/GlobalARManager.h"
#include "ar/IMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/SpeedSlider.h"
#include "engine/testing/ObjectPath.h"
#include "engine/testing/Props.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

using namespace sl;
using namespace starlume;
using tracking::TrackingStatus;

namespace {

struct CardWorld {
    TestWorld w;
    Scene* menu = nullptr;
    PlanetsARManager* manager = nullptr;

    // With `upFront`, every card's content is built with the scene, as before any card is needed.
    explicit CardWorld(bool upFront = false) {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        if (upFront) menu->BuildDeferred();
        w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive);
        w.Step(3);
        manager = PlanetsARManager::Instance();
    }
    tracking::SimulatedTrackingKit& Kit() {
        return dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance());
    }
    bool Built(const std::string& card) const { return !menu->isDeferred("Cards/" + card); }
    // A card's whole state as a dump shows it: its objects, components and fields.
    nlohmann::json CardDump(const std::string& card) {
        for (const nlohmann::json& scene : DumpScenes())
            if (scene["name"] == kMainMenuSceneName)
                for (const nlohmann::json& root : scene["roots"])
                    if (root["name"] == "Cards")
                        for (const nlohmann::json& c : root["children"])
                            if (c["name"] == card) return c;
        return {};
    }
};

struct Before {
    const char* what;
    std::function<void(CardWorld&)> run;
    // The session showed the panels again, turning every planet back to face the viewer: the
    // planet's own turn since then differs with the time that happened, and is set aside.
    bool turnedBack = false;
    // A card whose content this needs before the card is seen (orbit mode plays about the Sun).
    const char* builds = nullptr;
};

void SetAsideOwnTurn(nlohmann::json& object, bool turning = false) {
    for (const nlohmann::json& c : object["components"])
        if (c["type"] == "RotateScript") turning = true;
    if (turning)
        for (nlohmann::json& c : object["components"])
            if (c["type"] == "Transform") c["fields"].erase("localEulerAngles");
    for (nlohmann::json& child : object["children"]) SetAsideOwnTurn(child, turning);
}

const Before kBefore[] = {
    {"nothing", [](CardWorld&) {}},
    {"orbit mode on", [](CardWorld& c) { c.manager->OnSwitchMode(); }, false, "Sun"},
    {"orbit mode on and off",
     [](CardWorld& c) {
         c.manager->OnSwitchMode();
         c.w.StepSeconds(0.5);
         c.manager->OnSwitchMode();
     },
     true, "Sun"},
    {"info layer off", [](CardWorld& c) { c.manager->OnHideAllUI(); }},
    {"info layer off and on",
     [](CardWorld& c) {
         c.manager->OnHideAllUI();
         c.w.StepSeconds(0.5);
         c.manager->OnHideAllUI();
     },
     true},
    {"speed slider moved", [](CardWorld&) { SpeedSlider::Instance()->slider->SetValue(0.8f); }},
    {"another card seen and lost",
     [](CardWorld& c) {
         c.Kit().SetCard("Mars", TrackingStatus::TRACKED, Vector3{3, 0, 10});
         c.w.StepSeconds(1);
         c.Kit().SetCard("Mars", TrackingStatus::NO_POSE);
     }},
};

// The Sun, a planet, a moon docking to a planet, a probe and a star: each kind of marker and its
// extras.
const char* const kCards[] = {"Sun", "Earth", "Moon", "Cassini", "Sirius"};

nlohmann::json SeenAfter(bool upFront, const Before& before, const std::string& card) {
    CardWorld c(upFront);
    before.run(c);
    c.w.StepSeconds(0.5);
    const bool needed = before.builds && card == before.builds;
    EXPECT_EQ(c.Built(card), upFront || needed) << card << " before it is seen, after " << before.what;
    c.Kit().SetCard(card, TrackingStatus::TRACKED, Vector3{0, 0, 10});
    c.w.Step();
    EXPECT_TRUE(c.Built(card)) << card << " is built in the frame it is found";
    c.w.StepSeconds(2.5);
    nlohmann::json dump = c.CardDump(card);
    if (before.turnedBack && !dump.is_null()) SetAsideOwnTurn(dump);
    return dump;
}

} // namespace

TEST(CardContent, ACardFirstFoundLateIsInTheStateOfOneBuiltWithTheScene) {
    for (const Before& before : kBefore)
        for (const char* card : kCards) {
            const nlohmann::json late = SeenAfter(false, before, card);
            ASSERT_FALSE(late.is_null()) << card;
            const nlohmann::json upFront = SeenAfter(true, before, card);
            EXPECT_TRUE(ScriptValuesEqual(late, upFront)) << card << " after " << before.what << ": "
                                                          << nlohmann::json::diff(upFront, late).dump().substr(0, 3000);
        }
}

TEST(CardContent, TwoCardsFirstFoundInOneFrameAreBothBuiltAndCounted) {
    CardWorld c;
    c.Kit().SetCard("Mars", TrackingStatus::TRACKED, Vector3{-3, 0, 10});
    c.Kit().SetCard("Io", TrackingStatus::TRACKED, Vector3{3, 0, 10});
    c.w.Step();
    ASSERT_TRUE(c.Built("Mars") && c.Built("Io"));
    EXPECT_FALSE(c.Built("Jupiter")) << "only the cards found are built";
    c.w.Step(2);
    for (const char* card : {"Mars", "Io"})
        EXPECT_TRUE(c.menu->FindBuilt(std::string("Cards/") + card)->GetComponent<IMarkerScript>()->GetIsCardActive())
            << card;
    GlobalARManager* monitor = GlobalARManager::instance();
    EXPECT_EQ(monitor->planetActiveTrackables.size(), 1u);
    EXPECT_EQ(monitor->indieMoonActiveTrackables.size(), 1u);
}

TEST(CardContent, ACardLostAndFoundAgainIsNotBuiltTwice) {
    CardWorld c;
    auto find = [&c](TrackingStatus s) {
        c.Kit().SetCard("Saturn", s, Vector3{0, 0, 10});
        c.w.StepSeconds(0.5);
    };
    find(TrackingStatus::TRACKED);
    GameObject* card = c.menu->FindBuilt("Cards/Saturn");
    const std::size_t objects = c.menu->AllObjects().size();
    auto* marker = card->GetComponent<PlanetMarkerScript>();
    find(TrackingStatus::NO_POSE);
    find(TrackingStatus::TRACKED);
    find(TrackingStatus::EXTENDED_TRACKED);
    EXPECT_EQ(c.menu->AllObjects().size(), objects);
    EXPECT_EQ(card->GetComponents<PlanetMarkerScript>().size(), 1u);
    EXPECT_EQ(card->GetComponent<PlanetMarkerScript>(), marker);
    EXPECT_TRUE(marker->GetIsCardActive());
}

TEST(CardContent, AScriptPathIntoACardNotYetSeenBuildsIt) {
    CardWorld c;
    ASSERT_FALSE(c.Built("Europa"));
    PathLookup found = ResolvePath("Main Menu/Cards/Europa/ModelPivot/Model");
    ASSERT_TRUE(found.object);
    EXPECT_TRUE(c.Built("Europa"));
    // Its planet carries its miniature, which the miniature's card needs no sighting for.
    EXPECT_TRUE(c.menu->Find("Cards/Jupiter")->GetComponent<PlanetMarkerScript>()->HasMoon("Europa"));
}

TEST(CardContent, TheSunCardIsBuiltWhenOrbitModeBeginsAndThePlanetListIsColouredBefore) {
    CardWorld c;
    ASSERT_FALSE(c.Built("Sun"));
    ASSERT_FALSE(c.manager->planetText.empty());
    for (std::size_t i = 0; i < c.manager->planetText.size() && i < c.manager->planetColors.size(); ++i)
        EXPECT_EQ(c.manager->planetText[i]->GetComponent<Text>()->color, c.manager->planetColors[i]) << i;
    c.manager->OnSwitchMode();
    ASSERT_TRUE(c.Built("Sun"));
    EXPECT_TRUE(c.manager->isMode2On);
    EXPECT_EQ(c.manager->sunCard.get(), c.menu->FindBuilt("Cards/Sun")) << "the Sun's marker handed itself over";
    EXPECT_EQ(c.manager->orbits.size(), 8u);
}
