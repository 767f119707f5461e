// Card stats panels, the info overlay with its pages and tabs.
#include <gtest/gtest.h>

#include <memory>

#include "ar/IndieMoonMarkerScript.h"
#include "ar/SatelliteMarkerScript.h"
#include "ar/StarsMarkerScript.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/CardPanelHolders.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/OverlayGroup.h"
#include "ar/panels/OverlayPages.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"

using namespace sl;
using namespace starlume;

namespace {

Text* NewText(const char* name, Transform* parent, const char* authored = "") {
    auto* t = GameObject::CreateUI(name, parent)->AddComponent<Text>();
    t->text = authored;
    return t;
}

TEST(CardPanels, MoonPanelAppendsUnitsAndSetsTheMarkerRadius) {
    TestWorld w;
    GameObject* card = GameObject::Create("Io");
    auto* marker = card->AddComponent<IndieMoonMarkerScript>();
    auto* stats = card->AddComponent<IndieMoonStats>();
    auto record = std::make_shared<MoonScriptableObject>();
    record->objectName = "Io";
    record->parentPlanet = "Jupiter";
    record->orbitSize = "421,700";
    record->meanOrbitalSpeed = "62,423";
    record->equatorialRadius = "1,821";
    record->equatorialCircumference = "11,440";
    record->moonDataRadius = 1821.6f;
    stats->scriptableObject = record;
    GameObject* panel = GameObject::CreateUI("Panel", card->transform());
    panel->SetActive(false); // panels are filled while still hidden
    auto* holder = panel->AddComponent<MoonCanvas>();
    holder->nameText = NewText("Name", panel->transform());
    holder->orbitSizeText = NewText("Orbit", panel->transform());
    holder->orbitVelocityText = NewText("Speed", panel->transform());
    holder->equatorialRadiustext = NewText("Radius", panel->transform());
    holder->descriptionText = NewText("Description", panel->transform(), "authored");
    w.Step();
    EXPECT_EQ(holder->nameText->text, "IO");
    EXPECT_EQ(holder->orbitSizeText->text, "421,700 km");
    EXPECT_EQ(holder->orbitVelocityText->text, "62,423 km/h");
    EXPECT_EQ(holder->equatorialRadiustext->text, "1,821 km");
    EXPECT_EQ(holder->descriptionText->text, "authored");
    EXPECT_FLOAT_EQ(marker->radius, 1821.6f);
}

// The record gives the radius in solar radii; relative sizing compares it with planets in km.
TEST(CardPanels, StarPanelGivesTheMarkerItsRadiusInKm) {
    TestWorld w;
    GameObject* card = GameObject::Create("Sirius");
    auto* marker = card->AddComponent<StarsMarkerScript>();
    auto* stats = card->AddComponent<StarStats>();
    auto record = std::make_shared<StarScriptableObject>();
    record->objectName = "Sirius";
    record->starConstellation = "Canis Major";
    record->starDataRadius = 1;
    stats->scriptableObject = record;
    auto* holder = GameObject::CreateUI("Panel", card->transform())->AddComponent<StarCanvas>();
    holder->nameText = NewText("Name", holder->transform());
    holder->constellationText = NewText("Constellation", holder->transform());
    w.Step();
    EXPECT_FLOAT_EQ(marker->radius, 695700.f);
    EXPECT_EQ(holder->nameText->text, "SIRIUS");
    EXPECT_EQ(holder->constellationText->text, "Canis Major");
}

// Three instruments on a panel with five buttons show exactly three, in record order; an
// absent destination is an empty line.
TEST(CardPanels, ProbePanelShowsOneButtonPerInstrument) {
    TestWorld w;
    GameObject* card = GameObject::Create("Juno");
    card->AddComponent<SatelliteMarkerScript>();
    auto* stats = card->AddComponent<SatelliteStats>();
    auto record = std::make_shared<SatelliteScriptableObject>();
    record->objectName = "Juno";
    for (const char* n : {"JIRAM", "MWR", "UVS"}) record->instruments.push_back({n, {}, {}, std::string(n) + " looks"});
    stats->scriptableObject = record;
    GameObject* panel = GameObject::CreateUI("Panel", card->transform());
    auto* holder = panel->AddComponent<SatelliteCanvas>();
    holder->destinationText = NewText("Destination", panel->transform(), "authored");
    for (int i = 0; i < 5; ++i) {
        GameObject* button = GameObject::CreateUI("Button" + std::to_string(i), panel->transform());
        holder->instrumentButtonTexts.push_back(NewText("Label", button->transform()));
        GameObject* description = GameObject::CreateUI("Description" + std::to_string(i), panel->transform());
        NewText("Text", description->transform());
        description->SetActive(false);
        holder->instrumentDescriptions.push_back(description);
    }
    w.Step();
    std::vector<std::string> shown;
    for (auto& label : holder->instrumentButtonTexts)
        if (label->transform()->parent()->gameObject()->activeSelf()) shown.push_back(label->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"JIRAM", "MWR", "UVS"}));
    EXPECT_TRUE(holder->instrumentDescriptions[2]->activeSelf());
    EXPECT_FALSE(holder->instrumentDescriptions[3]->activeSelf());
    EXPECT_EQ(holder->instrumentDescriptions[1]->GetComponentInChildren<Text>(true)->text, "MWR looks");
    EXPECT_EQ(holder->destinationText->text, "");
    EXPECT_EQ(stats->instruments.size(), 3u);
}

TEST(OverlayPages, ProbeInstrumentListIsAppendedToTheAuthoredText) {
    TestWorld w;
    auto* page = GameObject::CreateUI("Page")->AddComponent<SatelliteOverlay>();
    auto record = std::make_shared<SatelliteScriptableObject>();
    record->objectName = "Juno";
    record->instruments = {{"JIRAM", {}, {}, ""}, {"MWR", {}, {}, ""}};
    page->scriptableObject = record;
    page->instrumentsTexts = NewText("List", page->transform(), "Instruments:\n");
    w.Step();
    EXPECT_EQ(page->instrumentsTexts->text, "Instruments:\nJIRAM\nMWR");
    page->SetData(); // filled twice: listed twice
    EXPECT_EQ(page->instrumentsTexts->text, "Instruments:\nJIRAM\nMWRJIRAM\nMWR");
}

struct Overlay : ::testing::Test {
    TestWorld w;
    InfoOverlay* overlay = nullptr;
    GameObject* selection = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::CreateUI("InfoOverlay");
        go->AddComponent<Canvas>();
        overlay = go->AddComponent<InfoOverlay>();
        selection = GameObject::CreateUI("SceneSelection");
        overlay->sceneSelectionCanvas = selection;
        overlay->planetsParent = GameObject::CreateUI("Planets", go->transform());
        overlay->moonsParent = GameObject::CreateUI("Moons", go->transform());
        for (const char* n : {"Mercury", "Venus"})
            overlay->planetObjects.push_back(GameObject::CreateUI(n, overlay->planetsParent->transform()));
        overlay->moonObjects.push_back(GameObject::CreateUI("Io", overlay->moonsParent->transform()));
        w.Step();
    }
};

TEST_F(Overlay, StartsClosedAndOpensOnExactlyOnePage) {
    EXPECT_FALSE(overlay->IsOpen());
    overlay->SetInfoOverlayPlanets(1);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_TRUE(overlay->planetObjects[1]->activeSelf());
    EXPECT_FALSE(overlay->planetObjects[0]->activeSelf());
    EXPECT_FALSE(selection->activeSelf());

    overlay->SetInfoOverlayMoons(0); // the first page and its parent go before the new ones show
    EXPECT_FALSE(overlay->planetsParent->activeSelf());
    EXPECT_FALSE(overlay->planetObjects[1]->activeSelf());
    EXPECT_TRUE(overlay->moonsParent->activeSelf());
    EXPECT_TRUE(overlay->moonObjects[0]->activeSelf());

    overlay->CloseInfoOverlay();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_TRUE(selection->activeSelf());
}

TEST_F(Overlay, OpeningStopsThePlayingNarration) {
    auto* channel = GameObject::Create("VO")->AddComponent<AudioSource>();
    auto* bar = GameObject::CreateUI("Bar")->AddComponent<TrackerAudioPlayer>();
    bar->audioSource = channel;
    w.Step();
    auto clip = std::make_shared<AudioClip>();
    clip->length = 30;
    bar->PlayAudio(clip, "Mercury", nullptr);
    w.StepSeconds(1);
    ASSERT_TRUE(channel->isPlaying());
    overlay->SetInfoOverlayPlanets(0);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->time(), 0);
}

TEST_F(Overlay, AnIndexOutsideTheListOpensNoPage) {
    overlay->SetInfoOverlayPlanets(7);
    EXPECT_TRUE(overlay->IsOpen());
    for (auto& page : overlay->planetObjects) EXPECT_FALSE(page->activeSelf());
}

TEST_F(Overlay, ASecondOverlayRemovesItself) {
    Ref<GameObject> second = GameObject::CreateUI("Second");
    second->AddComponent<InfoOverlay>();
    w.Step();
    EXPECT_EQ(InfoOverlay::Instance(), overlay);
    EXPECT_FALSE(second) << "the later overlay's object is gone";
}

TEST(OverlayTabs, StartShowsTabZeroAndClickingSwitchesWindowsAndSizes) {
    TestWorld w;
    auto* group = GameObject::CreateUI("Page")->AddComponent<OverlayGroup>();
    for (int i = 0; i < 3; ++i) {
        group->tabWindows.push_back(GameObject::CreateUI("Window" + std::to_string(i), group->transform()));
        group->tabButton.push_back(
            GameObject::CreateUI("Tab" + std::to_string(i), group->transform())->AddComponent<Toggle>());
    }
    auto check = [&](int chosen) {
        for (int i = 0; i < 3; ++i) {
            const bool isChosen = i == chosen;
            EXPECT_EQ(group->tabWindows[i]->activeSelf(), isChosen) << i;
            EXPECT_EQ(group->tabButton[i]->interactable, !isChosen) << i;
            const Vector2 size = group->tabButton[i]->gameObject()->rectTransform()->sizeDelta();
            EXPECT_FLOAT_EQ(size.x, isChosen ? 240.f : 230.f) << i;
            EXPECT_FLOAT_EQ(size.y, isChosen ? 100.f : 90.f) << i;
        }
    };
    w.Step();
    check(0);
    group->OnClickTab(2);
    check(2);
}

} // namespace
