// The menu and card scenes as built: every body card has its filled stats panel and its overlay
// page, and a card's narration button plays the body's spoken clip on the narration bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "ar/narration/AudioPlayerButton.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "ar/panels/CardPanelHolders.h"
#include "ar/panels/InfoOverlay.h"
#include "catalogue/CardList.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/Folders.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Selectable.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

using namespace sl;
using namespace starlume;

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct Scenes : ::testing::Test {
    TestWorld w;
    Scene* menu = nullptr;
    void SetUp() override {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        ASSERT_TRUE(w.scenes().LoadScene("Combined AR Scene", LoadSceneMode::Additive));
        w.Step(3);
    }
    Text* PanelName(GameObject* card, BodyKind kind) {
        GameObject* panel = card->transform()->Find("PanelAnchor/Canvas")->gameObject();
        switch (kind) {
        case BodyKind::Asteroid: return panel->GetComponent<AsteroidCanvas>()->nameText.get();
        case BodyKind::Comet: return panel->GetComponent<CometCanvas>()->nameText.get();
        case BodyKind::Exoplanet: return panel->GetComponent<ExoplanetCanvas>()->nameText.get();
        case BodyKind::Galaxy: return panel->GetComponent<GalaxyCanvas>()->nameText.get();
        case BodyKind::Moon: return panel->GetComponent<MoonCanvas>()->nameText.get();
        case BodyKind::Star: return panel->GetComponent<StarCanvas>()->nameText.get();
        case BodyKind::Probe: return panel->GetComponent<SatelliteCanvas>()->nameText.get();
        default: return nullptr;
        }
    }
};

TEST_F(Scenes, EveryBodyCardHasAFilledPanelAndAnOverlayPage) {
    auto cards = LoadCardList(Folders::AssetsFolder()).cards;
    ASSERT_FALSE(cards.empty());
    InfoOverlay* overlay = InfoOverlay::Instance();
    ASSERT_TRUE(overlay);
    std::map<BodyKind, int> perKind;
    for (const CardEntry& entry : cards) {
        GameObject* card = menu->Find("Cards/" + entry.name);
        ASSERT_TRUE(card) << entry.name;
        ++perKind[entry.kind];
        if (IsPlanetCard(entry.kind)) continue;
        Text* name = PanelName(card, entry.kind);
        ASSERT_TRUE(name) << entry.name;
        EXPECT_EQ(name->text, Upper(entry.name)) << entry.name;
    }
    const std::map<BodyKind, std::size_t> pages = {
        {BodyKind::Moon, overlay->moonObjects.size()},         {BodyKind::Probe, overlay->satelliteObjects.size()},
        {BodyKind::Star, overlay->starObjects.size()},         {BodyKind::Exoplanet, overlay->exoplanetObjects.size()},
        {BodyKind::Galaxy, overlay->galaxyObjects.size()},     {BodyKind::Comet, overlay->cometObjects.size()},
        {BodyKind::Asteroid, overlay->asteroidObjects.size()},
    };
    for (const auto& [kind, count] : pages)
        EXPECT_EQ(count, static_cast<std::size_t>(perKind[kind])) << BodyKindName(kind);
    EXPECT_EQ(overlay->planetObjects.size(), 9u);
}

// A planet's or the Sun's page is a full fact sheet: the long description and the figures of the
// body's record, every row labelled and filled.
TEST_F(Scenes, PlanetAndSunPagesCarryTheirFigures) {
    InfoOverlay* overlay = InfoOverlay::Instance();
    ASSERT_TRUE(overlay);
    ASSERT_EQ(overlay->planetObjects.size(), 9u);
    for (std::size_t index : {std::size_t{2}, std::size_t{8}}) { // the Earth and the Sun
        GameObject* page = overlay->planetObjects[index].get();
        ASSERT_TRUE(page);
        Transform* description = page->transform()->Find("Facts/LeftColumn/Content/DescriptionText");
        ASSERT_TRUE(description) << page->name();
        EXPECT_GT(description->gameObject()->GetComponent<Text>()->text.size(), 200u) << page->name();
        Transform* figures = page->transform()->Find("Facts/RightColumn/Content");
        ASSERT_TRUE(figures) << page->name();
        int rows = 0;
        for (Transform* row : figures->children()) {
            const Text* label = row->Find("Label")->gameObject()->GetComponent<Text>();
            const Text* value = row->children().back()->gameObject()->GetComponent<Text>();
            EXPECT_FALSE(label->text.empty()) << page->name();
            EXPECT_FALSE(value->text.empty()) << page->name() << " " << label->text;
            ++rows;
        }
        EXPECT_GE(rows, 6) << page->name();
    }
    const Transform* mass = overlay->planetObjects[2]->transform()->Find("Facts/RightColumn/Content/Statistic1Row");
    ASSERT_TRUE(mass);
    EXPECT_EQ(mass->Find("Label")->gameObject()->GetComponent<Text>()->text, "Mass");
}

TEST_F(Scenes, PanelInfoButtonOpensThatBodysFilledPage) {
    GameObject* card = menu->Find("Cards/Io");
    ASSERT_TRUE(card);
    card->transform()->Find("PanelAnchor/Canvas")->gameObject()->SetActive(true);
    card->transform()
        ->Find("PanelAnchor/Canvas/Buttons/InfoButton")
        ->gameObject()
        ->GetComponent<Button>()
        ->onClick.Raise();
    w.Step();
    InfoOverlay* overlay = InfoOverlay::Instance();
    EXPECT_TRUE(overlay->IsOpen());
    GameObject* page = nullptr;
    for (auto& p : overlay->moonObjects)
        if (p->activeSelf()) page = p.get();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name(), "Io");
    EXPECT_EQ(page->transform()->Find("NameText")->gameObject()->GetComponent<Text>()->text, "Io");
}

TEST_F(Scenes, NarrationButtonPlaysTheSpokenClipOnTheBar) {
    GameObject* card = menu->Find("Cards/Io");
    ASSERT_TRUE(card);
    auto* button = card->transform()
                       ->Find("PanelAnchor/Canvas/Buttons/NarrationButton")
                       ->gameObject()
                       ->GetComponent<AudioPlayerButton>();
    ASSERT_TRUE(button);
    button->OnClick();
    w.StepSeconds(1);
    TrackerAudioPlayer* bar = TrackerAudioPlayer::instance();
    ASSERT_TRUE(bar && bar->audioSource);
    if (!button->audioClip) GTEST_SKIP() << "no narration clips were generated (espeak-ng missing)";
    EXPECT_TRUE(bar->audioSource->isPlaying());
    EXPECT_GE(button->audioClip->length, 5.0); // spoken text, not a placeholder
    EXPECT_EQ(bar->audioTitleText->text, "Io");
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, TrackerAudioPlayer::kShownY);
}

// A card of each kind shows its panel while it is seen and takes it away when it is lost, so
// that no panel is left floating where a card no longer is.
TEST_F(Scenes, ALostCardTakesItsPanelWithIt) {
    auto& kit = dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance());
    for (const char* name : {"Io", "Voyager 1", "Sirius", "51 Pegasi b", "Milky Way", "Halley", "Ceres"}) {
        GameObject* card = menu->Find(std::string("Cards/") + name);
        ASSERT_TRUE(card) << name;
        GameObject* panel = card->transform()->Find("PanelAnchor/Canvas")->gameObject();
        kit.SetCard(name, tracking::TrackingStatus::TRACKED, Vector3{0, 0, 30}, Vector3{-90, 0, 0});
        w.StepSeconds(2);
        EXPECT_TRUE(panel->activeInHierarchy()) << name << " seen";
        kit.SetCard(name, tracking::TrackingStatus::NO_POSE);
        w.StepSeconds(1);
        EXPECT_FALSE(panel->activeInHierarchy()) << name << " lost";
    }
}

} // namespace
