// The hub and the three games over the menu scene, as the application runs them: the splash of
// the first visit, one move at a time between hub and games, a round of each game played through
// its components, the pause from the side panel, retry on the same difficulty, a clue file the
// game cannot use, and the local records file.
#include "../shell_switch/ShellFixture.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "games/fill_in_the_blanks/FTB_BlankPanelScript.h"
#include "games/fill_in_the_blanks/FTB_GameManager.h"
#include "games/fill_in_the_blanks/FTB_OptionScript.h"
#include "games/guess_the_planet/GTP_GameManager.h"
#include "games/guess_the_planet/GTP_OptionScript.h"
#include "games/hub/GameRecordStore.h"
#include "games/hub/GameSceneSwitch.h"
#include "games/hub/GameSelectManager.h"
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"
#include "games/match_order/MO_GameManager.h"
#include "games/match_order/MO_PlanetScript.h"
#include "games/match_order/MO_optionScript.h"
#include "shell/AlertBox.h"
#include "shell/MainMenu.h"

namespace gamestest {
namespace {

using namespace starlume::games;
using shelltest::ShellTest;
namespace fs = std::filesystem;

class HubAndGames : public ShellTest {
protected:
    void OpenHub() {
        StartMenu();
        switcher().SetNonArScene("Game");
        switcher().ARVRMode("NonAR");
        world->StepSeconds(4);
        ASSERT_TRUE(loaded("GameSelect"));
    }
    gameSelect_GameManager& hub() { return *gameSelect_GameManager::Instance(); }
    template <class T> T* Game() { return world->scenes().FindObjectOfType<T>(); }
    void OpenGame(const std::string& name) {
        OpenHub();
        hub().Skip_SplashScreen();
        hub().loadScene(name);
        world->StepSeconds(2);
        ASSERT_TRUE(loaded(name));
        ASSERT_FALSE(loaded("GameSelect"));
    }
    static void SolveFillInTheBlanks(FTB_GameManager& g) {
        for (auto& ref : g.blanksSpawned) {
            FTB_BlankPanelScript* blank = ref.get();
            if (blank->done) continue;
            g.SelectBlank(blank);
            for (auto& tile : g.RoundedOptions)
                if (!tile->answered && tile->letter == blank->letterAnswer) {
                    g.TilePressed(tile.get());
                    break;
                }
        }
    }
};

TEST_F(HubAndGames, TheSplashPlaysOnTheFirstVisitAndTheThirdTapShowsItsSkip) {
    OpenHub();
    ASSERT_TRUE(hub().splashRunning());
    sl::GameObject* skip = hub().skip_button.get();
    world->Tap({100, 100});
    world->Tap({100, 100});
    EXPECT_FALSE(skip->activeSelf());
    world->Tap({100, 100});
    EXPECT_TRUE(skip->activeSelf());
    skip->GetComponent<sl::Button>()->Press();
    EXPECT_FALSE(hub().splashRunning());
    EXPECT_FALSE(hub().splashCard->gameObject()->activeSelf());

    hub().loadScene("MatchOrder");
    world->StepSeconds(2);
    ASSERT_TRUE(BackToHub(nullptr));
    world->StepSeconds(2);
    ASSERT_TRUE(loaded("GameSelect"));
    EXPECT_FALSE(loaded("MatchOrder"));
    EXPECT_FALSE(hub().splashRunning()) << "the splash is shown once a run";
}

TEST_F(HubAndGames, OneMoveAtATimeAndNoModeSwitchWhileAGameLoads) {
    OpenHub();
    hub().Skip_SplashScreen();
    sceneLog.clear();
    hub().loadScene("FillInTheBlanks");
    hub().loadScene("FillInTheBlanks");
    EXPECT_FALSE(starlume::games::OpenGame("GuessThePlanet", nullptr)) << "refused while the first move runs";
    switcher().ARVRMode("AR");
    world->StepSeconds(3);
    EXPECT_EQ(std::count(sceneLog.begin(), sceneLog.end(), "load FillInTheBlanks"), 1);
    EXPECT_FALSE(loaded("Combined AR Scene")) << "the mode switch started nothing meanwhile";
    EXPECT_TRUE(loaded("FillInTheBlanks"));
    EXPECT_FALSE(loaded("GameSelect"));
    EXPECT_TRUE(switcher().isSelectButtonsClickable);
    EXPECT_FALSE(GameMoveRunning());
}

TEST_F(HubAndGames, FillInTheBlanksCountsWrongTilesAndMovesToTheNextRound) {
    OpenGame("FillInTheBlanks");
    auto& g = *Game<FTB_GameManager>();
    g.StartGame(1);
    ASSERT_FALSE(g.blanksSpawned.empty());
    FTB_BlankPanelScript* first = g.blanksSpawned[0].get();
    g.SelectBlank(first);
    FTB_OptionScript* wrong = nullptr;
    for (auto& t : g.RoundedOptions)
        if (t->letter != first->letterAnswer) wrong = t.get();
    ASSERT_TRUE(wrong);
    g.TilePressed(wrong);
    g.TileReleased(wrong, {-5000, -5000});
    EXPECT_EQ(g.scoreManager->wrongCounter, 1);
    EXPECT_FALSE(g.actvBlankPanel) << "a wrong tap leaves no blank selected";
    EXPECT_EQ(wrong->gameObject()->rectTransform()->anchoredPosition(), wrong->startPos);

    SolveFillInTheBlanks(g);
    EXPECT_TRUE(g.isRoundDone);
    world->StepSeconds(3);
    EXPECT_EQ(g.currentRound, 1);
    EXPECT_EQ(g.roundText->text, "02 / 08");
    EXPECT_EQ(g.scoreManager->wrongCounterPerRound, std::vector<int>{1});
}

TEST_F(HubAndGames, TheSidePanelPausesTheClockAndRetryKeepsTheDifficulty) {
    OpenGame("FillInTheBlanks");
    auto* g = Game<FTB_GameManager>();
    g->StartGame(2);
    world->StepSeconds(1.5);
    starlume::Korvin::MainMenu::GamePauseRequested().Raise(true);
    const std::string frozen = g->clockText->text;
    world->StepSeconds(3);
    EXPECT_EQ(g->clockText->text, frozen);
    EXPECT_TRUE(g->uiManager->pausePanel->activeSelf());
    EXPECT_EQ(g->uiManager->timer_pause->text, frozen);
    starlume::Korvin::MainMenu::GamePauseRequested().Raise(false);
    world->StepSeconds(2);
    EXPECT_NE(g->clockText->text, frozen);

    g->RetryGame();
    g->RetryGame(); // a second tap starts no second load
    world->StepSeconds(2);
    ASSERT_TRUE(loaded("FillInTheBlanks"));
    auto* again = Game<FTB_GameManager>();
    EXPECT_TRUE(again->isPlaying);
    EXPECT_EQ(again->difficulty, 2);
    EXPECT_FALSE(again->difficultyWindow->activeSelf());
    EXPECT_EQ(std::count(sceneLog.begin(), sceneLog.end(), "load FillInTheBlanks"), 2);
    EXPECT_EQ(QuizUIManager::Instance(), again->uiManager.get());
}

TEST_F(HubAndGames, GuessThePlanetJudgesALabelDroppedOnThePlanet) {
    OpenGame("GuessThePlanet");
    auto& g = *Game<GTP_GameManager>();
    g.StartGame(0);
    ASSERT_EQ(g.answers.size(), 4u);
    EXPECT_EQ(std::count(g.answers.begin(), g.answers.end(), g.targetPlanet), 1);
    EXPECT_EQ(std::set<int>(g.answers.begin(), g.answers.end()).size(), 4u);
    const sl::Vector2 planet = g.dropTarget->rectTransform()->ScreenCenter();
    for (auto& ref : g.options) {
        GTP_OptionScript* label = ref.get();
        if (label->answer == g.targetPlanet) continue;
        label->OnPointerDown({});
        g.LabelDragged(label, planet);
        break;
    }
    EXPECT_EQ(g.scoreManager->wrongCounter, 1);
    EXPECT_FALSE(g.isRoundDone);
    for (auto& ref : g.options)
        if (ref->answer == g.targetPlanet) {
            ref->OnPointerDown({});
            g.LabelDragged(ref.get(), planet);
        }
    EXPECT_TRUE(g.isRoundDone);
}

TEST_F(HubAndGames, ACluesFileTheGameCannotUseIsAnAlertAndTheWayBack) {
    const fs::path assets = data / "assets";
    fs::copy(sl::Folders::AssetsFolder(), assets, fs::copy_options::recursive);
    std::ofstream(assets / "PlanetDescriptions.json") << R"({"planets": [{"difficulty": [["only one clue"]]}]})";
    sl::Folders::SetAssetsFolder(assets);
    OpenGame("GuessThePlanet");
    auto* box = starlume::Korvin::AlertBox::Instance();
    ASSERT_TRUE(box->isOpen());
    EXPECT_EQ(box->headerText->text, "ERROR");
    EXPECT_NE(box->messageText->text.find("CLUES"), std::string::npos) << box->messageText->text;
    EXPECT_FALSE(Game<GTP_GameManager>()->isPlaying);
    box->OnConfirm();
    world->StepSeconds(2);
    sl::Folders::SetAssetsFolder({});
    EXPECT_TRUE(loaded("GameSelect"));
    EXPECT_FALSE(loaded("GuessThePlanet"));
}

TEST_F(HubAndGames, MatchOrderOffersDistinctTilesAndSendsAWrongDropHome) {
    OpenGame("MatchOrder");
    auto& g = *Game<MO_GameManager>();
    g.StartGame(0);
    const auto& round = g.preIdentRounds[0];
    ASSERT_EQ(round.size(), 6u);
    EXPECT_EQ(std::set<int>(round.begin(), round.end()).size(), 6u);

    MO_PlanetScript* slot = g.planetObjs[0].get();
    MO_optionScript* wrong = nullptr;
    for (auto& t : g.optionsObjs)
        if (t->order != round[0]) wrong = t.get();
    ASSERT_TRUE(wrong);
    const sl::Vector2 home = wrong->startPos;
    wrong->OnPointerDown({});
    g.TileReleased(wrong, slot->gameObject()->rectTransform()->ScreenCenter());
    EXPECT_EQ(g.scoreManager->wrongCounter, 1);
    EXPECT_NE(wrong->gameObject()->rectTransform()->anchoredPosition(), home) << "it lies on the slot at first";
    world->StepSeconds(1);
    EXPECT_EQ(wrong->gameObject()->rectTransform()->anchoredPosition(), home);
    EXPECT_FALSE(wrong->isPlaying);

    for (int i = 0; i < g.SlotCount(); ++i) {
        MO_PlanetScript* open = g.planetObjs[static_cast<std::size_t>(i)].get();
        if (open->done) continue;
        if (g.actvPlanet.get() != open) g.SlotTapped(open); // the last one is selected by itself
        g.TilePressed(g.TileFor(round[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(g.isRoundDone);
    world->StepSeconds(3);
    const auto& next = g.preIdentRounds[1];
    EXPECT_EQ(next.size(), 6u) << "the round list is rebuilt, not grown";
    EXPECT_EQ(std::set<int>(next.begin(), next.end()).size(), 6u);
}

TEST_F(HubAndGames, LocalRecordsKeepTheNewest200AndADamagedFileIsKeptAside) {
    std::ofstream(LocalRecordsFile()) << "{ not json";
    Records r{"MatchOrder", 1, "", {{0, false, 10}}};
    std::string error;
    ASSERT_TRUE(AppendLocalRecord(r, error)) << error;
    EXPECT_TRUE(fs::exists(data / "SS_Records.damaged"));
    for (int i = 0; i < 204; ++i) {
        r.recordsPerStage[0].time = i;
        r.Total();
        ASSERT_TRUE(AppendLocalRecord(r, error)) << error;
    }
    const auto kept = ReadLocalRecords("MatchOrder");
    ASSERT_EQ(kept.size(), kRecordsKeptPerGame);
    EXPECT_EQ(kept.back().total_time, 203);
    EXPECT_EQ(kept.front().total_time, 4);
    EXPECT_TRUE(ReadLocalRecords("FillInTheBlanks").empty());
}

} // namespace
} // namespace gamestest
