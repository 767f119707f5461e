// The games' rules that need no scene: distinct draws that end whatever is asked, the letter
// tiles and easy hints of Fill in the Blanks, the shell's texts, records and the best time, and
// the checks of the clue file against damaged and hostile documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/testing/TestWorld.h"
#include "games/fill_in_the_blanks/FTB_Rules.h"
#include "games/guess_the_planet/ClueFile.h"
#include "games/guess_the_planet/JSONService.h"
#include "games/hub/GameRandom.h"
#include "games/hub/GameRecord.h"
#include "games/hub/GameTexts.h"

using namespace starlume::games;
using nlohmann::json;

TEST(GameDraws, DistinctDrawsEndAndClampToWhatIsAvailable) {
    sl::TestWorld world;
    const int excluded[] = {2, 5};
    for (int count : {0, 3, 6, 8, 40}) {
        const auto drawn = DrawDistinct(count, 8, excluded, "a test");
        EXPECT_EQ(static_cast<int>(drawn.size()), std::min(count, 6)) << count;
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
        for (int d : drawn) EXPECT_TRUE(d >= 0 && d < 8 && d != 2 && d != 5) << d;
    }
    EXPECT_TRUE(DrawDistinct(3, 0, {}, "nothing").empty());
}

TEST(GameDraws, TheSameSeedDrawsTheSameRounds) {
    sl::TestWorld world;
    sl::Random::Shared().InitState(42);
    const auto first = DrawDistinct(8, 8, {}, "rounds");
    sl::Random::Shared().InitState(42);
    EXPECT_EQ(DrawDistinct(8, 8, {}, "rounds"), first);
}

TEST(FillInTheBlanksRules, TilesHoldTheNameAndExtrasNeverALetterOfIt) {
    sl::TestWorld world;
    for (const char* name : {"Mercury", "earth", "NePtUnE", "Mississippi"}) {
        const std::string upper = UpperLetters(name);
        for (int round = 0; round < 50; ++round) {
            const std::string tiles = TileLetters(upper, 10);
            ASSERT_EQ(tiles.size(), std::max<std::size_t>(10, upper.size()));
            EXPECT_EQ(tiles.substr(0, upper.size()), upper);
            for (std::size_t i = upper.size(); i < tiles.size(); ++i)
                EXPECT_EQ(upper.find(tiles[i]), std::string::npos) << name << " got " << tiles[i];
        }
    }
    // A name longer than the tiles still gets a tile for every letter.
    EXPECT_EQ(TileLetters("ABCDEFGHIJKL", 10), "ABCDEFGHIJKL");
    // No letter is left for extras: the name's own tiles only.
    EXPECT_EQ(TileLetters("AB", 5, "ab"), "AB");
}

TEST(FillInTheBlanksRules, EasyRevealsTheFirstLetterAndMoreForLongerNames) {
    sl::TestWorld world;
    const struct { int length, revealed; } cases[] = {{4, 1}, {5, 2}, {6, 2}, {7, 3}, {9, 3}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        const auto positions = HintPositions(c.length);
        ASSERT_EQ(static_cast<int>(positions.size()), c.revealed) << c.length;
        if (!positions.empty()) {
            EXPECT_EQ(positions[0], 0);
        }
        EXPECT_EQ(std::set<int>(positions.begin(), positions.end()).size(), positions.size());
        for (int p : positions) EXPECT_LT(p, c.length);
    }
}

TEST(ShellTexts, RoundsClocksAndTotals) {
    std::string text;
    WriteRoundText(text, 3, 10);
    EXPECT_EQ(text, "03 / 10");
    WriteClockText(text, 1, 5);
    EXPECT_EQ(text, "00:01:05");
    EXPECT_EQ(TotalTimeText(59), "00:00:59");
    EXPECT_EQ(TotalTimeText(61), "00:01:01");
    EXPECT_EQ(TotalTimeText(0), "00:00:00");
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(DateText(86400 * 365).size(), std::string("yyyy MM dd").size());
}

TEST(GameRecords, RoundTripAndBestTimeSkipsGamesWithSkippedRounds) {
    Records a{"FillInTheBlanks", 2, "2026-12-24 10:00:00", {{1, false, 20}, {0, false, 30}}};
    a.Total();
    EXPECT_EQ(a.total_time, 50);
    EXPECT_EQ(a.total_wrong_counter, 1);
    const auto back = Records::FromJson(a.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), a.ToJson());

    Records skipped{"FillInTheBlanks", 2, "", {{0, true, 0}, {0, false, 5}}};
    skipped.Total();
    Records easy{"FillInTheBlanks", 0, "", {{0, false, 9}}};
    easy.Total();
    EXPECT_EQ(BestTime({a, skipped, easy}, "FillInTheBlanks", 2), 50);
    EXPECT_EQ(BestTime({a, skipped, easy}, "FillInTheBlanks", 0), 9);
    EXPECT_FALSE(BestTime({a}, "MatchOrder", 2));
    for (const char* bad : {R"([])", R"({"game": 1})", R"({"game": "x", "time_Stamp": "", "difficulty": -1,
        "skip_count": 0, "total_wrong_counter": 0, "total_time": 0})"})
        EXPECT_FALSE(Records::FromJson(json::parse(bad))) << bad;
}

namespace {
json ClueDocument(int planets, int clues) {
    json list = json::array();
    for (int p = 0; p < planets; ++p) {
        json levels = json::array();
        for (int d = 0; d < 3; ++d) {
            json c = json::array();
            for (int i = 0; i < clues; ++i) c.push_back("clue " + std::to_string(i));
            levels.push_back(c);
        }
        list.push_back({{"difficulty", levels}});
    }
    return {{"planets", list}};
}
} // namespace

TEST(ClueFile, RefusesDocumentsItCannotPlayWith) {
    std::string error;
    EXPECT_TRUE(ClueFile::FromJson(ClueDocument(8, 10), 8, 10, error)) << error;
    json notText = ClueDocument(8, 10);
    notText["planets"][3]["difficulty"][1][4] = 7;
    json twoLevels = ClueDocument(8, 10);
    twoLevels["planets"][0]["difficulty"].erase(2);
    const struct {
        const char* what;
        json document;
    } bad[] = {{"no planets", json::object()},        {"too few planets", ClueDocument(7, 10)},
               {"too few clues", ClueDocument(8, 9)}, {"a clue that is a number", notText},
               {"two difficulties", twoLevels},       {"an array", json::array()}};
    for (const auto& b : bad) {
        error.clear();
        EXPECT_FALSE(ClueFile::FromJson(b.document, 8, 10, error)) << b.what;
        EXPECT_FALSE(error.empty()) << b.what;
    }
}

TEST(ClueFile, JsonServiceRefusesHostileText) {
    sl::TestWorld world;
    std::string error;
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::string longText = "{\"a\": \"" + std::string(10000, 'x') + "\"}";
    for (const std::string& text : {deep, longText, std::string("{\"a\": \"\xff\"}"), std::string("{\"a\":"),
                                    std::string(JSONService::kLargestText + 1, ' ')}) {
        error.clear();
        EXPECT_FALSE(JSONService::instance().Parse(text, error)) << text.substr(0, 20);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(JSONService::instance().Parse(R"({"planets": []})", error));
}

TEST(ClueFile, ThePackagedCluesAreTenDistinctTextsPerPlanetAndLevel) {
    sl::TestWorld world;
    std::string error;
    const auto clues = ClueFile::Load(8, 10, error);
    ASSERT_TRUE(clues) << error;
    std::set<std::string> all;
    for (const auto& planet : clues->clues)
        for (const auto& level : planet) {
            EXPECT_GE(level.size(), 10u);
            for (const auto& clue : level) EXPECT_TRUE(all.insert(clue).second) << "repeated: " << clue;
        }
}
