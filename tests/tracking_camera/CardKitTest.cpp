// The card kit generated from a card list: designs, sheets and a dataset the tracker loads.
#include "CardFixture.h"

#include "tools/cards/CardArt.h"
#include "tools/cards/CardKit.h"
#include "tools/cards/CardList.h"

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace starlume::cards {
namespace {

using tracking::camera::testing::FreshTempFolder;

std::size_t CountFiles(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) n += entry.is_regular_file();
    return n;
}

TEST(CardKit, WritesPrintableCardsSheetsAndADatasetTheTrackerLoads) {
    const auto root = FreshTempFolder("cardkit");
    const auto out = root / "out";
    std::vector<CardEntry> cards;
    for (const char* name : {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
        cards.push_back({name, "planet", ""});
    cards.push_back({"../../escape me", "comet", ""});
    cards.push_back({"Alpha Cen", "star", ""});
    cards.push_back({"Alpha_Cen", "star", ""});
    const auto result = GenerateCardKit(cards, out);
    ASSERT_TRUE(result) << result.message;

    // Everything stays inside the output folder, one picture per card even when names collide.
    EXPECT_EQ(CountFiles(root), cards.size() + 2 /* sheets */ + 2 /* dataset */);
    EXPECT_TRUE(std::filesystem::exists(out / "cards" / "______escape_me.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "cards" / "Alpha_Cen.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "cards" / "Alpha_Cen_2.png"));

    const cv::Mat card = cv::imread((out / "cards" / "Earth.png").string());
    EXPECT_EQ(card.size(), cv::Size(744, 1039)); // 63 x 88 mm at 300 dpi
    std::ifstream png(out / "cards" / "Earth.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(png), {}};
    EXPECT_NE(bytes.find("pHYs"), std::string::npos);
    const cv::Mat sheet = cv::imread((out / "sheets" / "sheet_02.png").string());
    EXPECT_EQ(sheet.size(), cv::Size(2480, 3508)); // A4 at 300 dpi

    tracking::camera::CardTracker tracker;
    ASSERT_TRUE(tracker.LoadDataset((out / "dataset").string()));
    std::vector<std::string> names;
    for (const auto& c : cards) names.push_back(c.name);
    EXPECT_EQ(tracker.TargetNames(), names);
    std::filesystem::remove_all(root);
}

TEST(CardKit, DesignsAreTheSameEveryRunAndDifferBetweenCards) {
    const cv::Mat a = RenderCardDesign("Earth", "planet", 100);
    EXPECT_EQ(cv::norm(a, RenderCardDesign("Earth", "planet", 100), cv::NORM_L1), 0);
    const cv::Mat b = RenderCardDesign("Mars", "planet", 100);
    EXPECT_GT(cv::norm(a, b, cv::NORM_L1) / static_cast<double>(a.total()), 30.0);
}

TEST(CardList, AcceptsTheContentFormatAndRejectsBrokenLists) {
    std::vector<CardEntry> cards;
    ASSERT_TRUE(
        ParseCardList(R"([{"name": "Earth", "kind": "planet", "record": "r/earth.json"}, {"name": "Io"}])", cards));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].kind, "planet");
    EXPECT_EQ(cards[0].record, "r/earth.json");
    EXPECT_EQ(cards[1].kind, "");
    for (const char* bad : {"", "{", R"({"name": "Earth"})", "[]", R"([{"kind": "planet"}])", R"([{"name": ""}])",
                            R"([{"name": 5}])", R"([{"name": "Io"}, {"name": "Io"}])"}) {
        EXPECT_FALSE(ParseCardList(bad, cards)) << bad;
    }
    EXPECT_FALSE(ReadCardList("no/such/cards.json", cards));
}

} // namespace
} // namespace starlume::cards
