#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempAssets.h"
#include "catalogue/BodyCatalogue.h"
#include "catalogue/CardList.h"

namespace starlume {
namespace {

using nlohmann::json;

TEST(CardList, BadEntriesAreReportedAndTheRestKept) {
    TempAssets assets;
    const json cards = json::array({
        {{"name", "Io"}, {"kind", "moon"}, {"record", "records/moons/io.json"}},
        {{"name", "Escape"}, {"kind", "moon"}, {"record", "records/../../etc/passwd.json"}},
        {{"name", "Rooted"}, {"kind", "moon"}, {"record", "/records/x.json"}},
        {{"name", "Odd"}, {"kind", "planetoid"}, {"record", "records/x.json"}},
        {{"name", "Typed"}, {"kind", "moon"}, {"record", 3}},
        "not an object",
    });
    assets.Write("cards.json", cards.dump());
    const CardListResult result = LoadCardList(assets.Root());
    ASSERT_EQ(result.cards.size(), 1u);
    EXPECT_EQ(result.cards[0].name, "Io");
    ASSERT_EQ(result.problems.size(), 5u);
    const std::pair<const char*, const char*> expected[] = {
        {"Escape", "[1].record"}, {"Rooted", "[2].record"}, {"Odd", "[3].kind"}, {"Typed", "[4].record"}, {"", "[5]"}};
    for (std::size_t i = 0; i < result.problems.size(); ++i) {
        EXPECT_EQ(result.problems[i].file, "cards.json");
        EXPECT_EQ(result.problems[i].body, expected[i].first);
        EXPECT_EQ(result.problems[i].field, expected[i].second);
    }
}

TEST(CardList, CardsMustNameALoadedRecordOfTheirKind) {
    TempAssets assets;
    const json star = {{"kind", "galaxy"},    {"objectName", "Andromeda"}, {"description", ""},
                       {"discoverer", ""},    {"discoveryDate", ""},       {"type", ""},
                       {"constellation", ""}, {"numberOfStars", ""},       {"apparentMagnitude", ""},
                       {"distance", ""}};
    assets.Write("records/galaxies/andromeda.json", star.dump());
    const std::vector<CardEntry> cards{
        {"Andromeda", BodyKind::Galaxy, "records/galaxies/andromeda.json"},
        {"Andromeda", BodyKind::Star, "records/galaxies/andromeda.json"},
        {"Milky Way", BodyKind::Galaxy, "records/galaxies/andromeda.json"},
        {"Triangulum", BodyKind::Galaxy, "records/galaxies/triangulum.json"},
    };
    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    ASSERT_TRUE(catalogue.Problems().empty());
    const auto problems = CheckCardRecords(catalogue, cards);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].field, "kind");
    EXPECT_EQ(problems[1].field, "name");
    EXPECT_EQ(problems[2].body, "Triangulum");
    EXPECT_EQ(problems[2].field, "record");
}

} // namespace
} // namespace starlume
