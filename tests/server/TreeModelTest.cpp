// Keys, paths and the mapping of JSON values onto the stored tree.
#include <gtest/gtest.h>

#include <set>

#include "server/BadRequest.h"
#include "server/JsonTree.h"
#include "server/PushKeys.h"
#include "server/TreePath.h"

namespace starlume::server {
namespace {

TEST(TreeKeys, RefusesForbiddenCharactersLengthAndBadUtf8) {
    struct Case {
        std::string key;
        bool valid;
    };
    const Case cases[] = {
        {"users", true},      {"-Nabc_12", true},   {"caf\xC3\xA9", true},      {std::string(768, 'k'), true},
        {"", false},          {"a.b", false},       {"a$b", false},             {"a#b", false},
        {"a[b", false},       {"a]b", false},       {"a/b", false},             {"tab\there", false},
        {"del\x7F", false},   {std::string(769, 'k'), false}, {"\xC3", false},
        {"\xC0\xAF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!KeyProblem(c.key).has_value(), c.valid) << "key: " << c.key;
    EXPECT_TRUE(KeyProblem(std::string("nul\0x", 5)).has_value());
}

TEST(TreeKeys, PathsSplitOnSlashesAndStopAtDepth31) {
    EXPECT_EQ(ParseTreePath("/users//abc/"), (TreePath{"users", "abc"}));
    EXPECT_TRUE(ParseTreePath("").empty());
    std::string deep;
    for (int i = 0; i < 31; ++i) deep += "/k";
    EXPECT_EQ(ParseTreePath(deep).size(), 31u);
    EXPECT_THROW(ParseTreePath(deep + "/k"), BadRequest);
    EXPECT_THROW(ParseTreePath("/users/a.b"), BadRequest);
}

TEST(TreeValues, NormalizingDropsNullsAndEmptiesAndRejectsBadKeysAndDepth) {
    Json value = Json::parse(R"({"a": null, "b": {}, "c": {"d": {"e": null}}, "f": 1, "g": [1, null, 3]})");
    EXPECT_EQ(NormalizeForTree(value, 0), Json::parse(R"({"f": 1, "g": {"0": 1, "2": 3}})"));
    EXPECT_TRUE(NormalizeForTree(Json::object(), 0).is_null());
    EXPECT_THROW(NormalizeForTree(Json::parse(R"({"ok": {"bad.key": 1}})"), 0), BadRequest);
    Json nested = 1;
    for (int i = 0; i < 31; ++i) nested = Json{{"k", nested}};
    EXPECT_NO_THROW(NormalizeForTree(nested, 0));
    EXPECT_THROW(NormalizeForTree(nested, 1), BadRequest);
}

TEST(TreeValues, ArraysRoundTripThroughLeaves) {
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {
        {R"([1, 2, 3])", R"([1, 2, 3])"},
        {R"({"0": "a", "2": "c"})", R"(["a", null, "c"])"},  // more than half present: an array
        {R"({"0": "a", "5": "f"})", R"({"0": "a", "5": "f"})"},
        {R"({"list": [{"x": 1}, {"x": 2}]})", R"({"list": [{"x": 1}, {"x": 2}]})"},
        {R"({"01": 1, "1": 2})", R"({"01": 1, "1": 2})"},
    };
    for (const auto& c : cases) {
        std::vector<Leaf> leaves;
        FlattenTree(NormalizeForTree(Json::parse(c.stored), 1), {"at"}, leaves);
        EXPECT_EQ(AssembleTree({"at"}, leaves), Json::parse(c.read)) << c.stored;
    }
}

TEST(PushKeys, AreTwentyCharactersUniqueAndSortByTime) {
    PushKeyGenerator keys;
    std::vector<std::string> made;
    for (int i = 0; i < 500; ++i) made.push_back(keys.NextAt(1700000000000 + i / 100));  // 100 per millisecond
    made.push_back(keys.NextAt(1600000000000));                                           // clock stepped back
    std::set<std::string> unique(made.begin(), made.end());
    EXPECT_EQ(unique.size(), made.size());
    EXPECT_TRUE(std::is_sorted(made.begin(), made.end()));
    for (const auto& key : made) {
        EXPECT_EQ(key.size(), 20u);
        EXPECT_FALSE(KeyProblem(key).has_value()) << key;
    }
}

}  // namespace
}  // namespace starlume::server
