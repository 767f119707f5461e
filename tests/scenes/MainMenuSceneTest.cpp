#include <gtest/gtest.h>

#include "ar/BaseMarkerScript.h"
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
    for (const auto& entry : cards.cards) {
        GameObject* card = menu->Find("Cards/" + entry.name);
        ASSERT_TRUE(card) << entry.name;
        auto* target = card->GetComponent<starlume::tracking::ImageTargetBehaviour>();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->name(), entry.name);
        auto* marker = card->GetComponent<starlume::BaseMarkerScript>();
        ASSERT_TRUE(marker);
        EXPECT_TRUE(marker->model);
        EXPECT_TRUE(marker->mainCanvas);
    }
    w.Step(2);
}
