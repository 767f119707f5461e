// A finished game's record against a real server on loopback: signed in, it goes under the
// account ("records"/<user id>/<game>) where no other user may read or write it; signed out, it
// goes to the local records file.
#include "../hosted/HostedFixture.h"

#include "engine/core/Scene.h"
#include "engine/services/Folders.h"
#include "engine/ui/Graphic.h"
#include "games/hub/GameRecordStore.h"
#include "games/match_order/MO_GameManager.h"
#include "scenes/SceneRegistry.h"

namespace {

using starlume::games::MO_GameManager;
using starlume::hosted::HostedServices;
using namespace starlume::hosted::testing;

class GameRecords : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        appData = clientFolder.path() / "app";
        std::filesystem::create_directories(appData);
        sl::Folders::SetDataFolder(appData);
        HostedServices::Install(starlume::hosted::HostedConfig{server->url()});
        starlume::RegisterScenes(world.scenes());
    }
    void TearDown() override {
        world.scenes().UnloadAll();
        HostedServices::Uninstall();
        sl::Folders::SetDataFolder({});
        HostedTest::TearDown();
    }
    // Plays Match Order to its end panel, skipping every round after a wrong answer in the first.
    MO_GameManager& PlayToTheEnd() {
        world.scenes().LoadScene("MatchOrder", sl::LoadSceneMode::Additive);
        world.Step(2);
        auto* game = world.scenes().FindObjectOfType<MO_GameManager>();
        game->StartGame(1);
        game->Check_Answer(0, game->preIdentRounds[0][1], true);
        for (int round = 0; round < game->finalRoundCount; ++round) game->SkipRound();
        EXPECT_TRUE(game->isGameOver);
        return *game;
    }
    std::filesystem::path appData;
};

TEST_F(GameRecords, ASignedInGameIsKeptUnderThatAccountOnly) {
    HostedServices& shared = HostedServices::Shared();
    auto signUp = shared.auth().CreateUserWithEmailAndPassword("ann@example.com", "Secret123");
    ExpectCompleted(signUp);
    const std::string uid = signUp->result().uid;

    MO_GameManager& game = PlayToTheEnd();
    const auto games = shared.database().Reference("records").Child(uid).Child("MatchOrder");
    nlohmann::json kept;
    ASSERT_TRUE(StepUntil(world, [&] {
        auto read = games.GetValue();
        if (!Await(world, read) || !read->isCompleted()) return false;
        kept = read->result().value();
        return kept.is_object() && !kept.empty();
    }));
    ASSERT_EQ(kept.size(), 1u);
    const nlohmann::json& record = kept.begin().value();
    EXPECT_EQ(record["game"], "MatchOrder");
    EXPECT_EQ(record["difficulty"], 1);
    EXPECT_EQ(record["skip_count"], game.finalRoundCount);
    EXPECT_EQ(record["total_wrong_counter"], 1);
    EXPECT_FALSE(std::filesystem::exists(starlume::games::LocalRecordsFile())) << "nothing kept on the device";
    EXPECT_TRUE(StepUntil(world, [&] { return game.endBestText->text == "--:--:--"; }));

    auto other = NewClient();
    SignUp(*other, "bob@example.com");
    EXPECT_EQ(Outcome(other->database().Reference("records").Child(uid).GetValue()), "PERMISSION_DENIED");
    EXPECT_EQ(Outcome(other->database().Reference("records").Child(uid).Child("MatchOrder").Push().SetValue(1)),
              "PERMISSION_DENIED");
}

TEST_F(GameRecords, ASignedOutGameIsKeptOnTheDevice) {
    PlayToTheEnd();
    const auto kept = starlume::games::ReadLocalRecords("MatchOrder");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].difficulty, 1);
    EXPECT_EQ(kept[0].skip_count, static_cast<int>(kept[0].recordsPerStage.size()));
}

} // namespace
