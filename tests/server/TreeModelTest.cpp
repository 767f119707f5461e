// Request paths and the mapping of JSON values onto the stored tree.
#include <gtest/gtest.h>

#include "server/BadRequest.h"
#include "server/JsonTree.h"
#include "server/TreePath.h"

namespace starlume::server {
namespace {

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
        {R"({"0": "a", "2": "c"})", R"(["a", null, "c"])"}, // more than half present: an array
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

} // namespace
} // namespace starlume::server
