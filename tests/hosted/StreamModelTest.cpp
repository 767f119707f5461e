// The pieces under the subscriptions that need no server: applying puts and patches to the local
// copy, key order, pushed keys and reconnection delays.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/hosted/Backoff.h"
#include "platform/hosted/DataSnapshot.h"
#include "platform/hosted/LocalTree.h"
#include "platform/hosted/PushKeys.h"

namespace starlume::hosted {
namespace {

using Json = nlohmann::json;

TEST(LocalTree, PutsAndPatchesGiveWhatTheServerWouldRead) {
    struct Step {
        const char* kind;
        DatabaseKeys at;
        Json data;
        Json expected;
    };
    const std::vector<Step> steps = {
        {"put", {}, {{"a", 1}, {"b", {{"c", 2}}}}, {{"a", 1}, {"b", {{"c", 2}}}}},
        {"put", {"b", "d"}, 3, {{"a", 1}, {"b", {{"c", 2}, {"d", 3}}}}},
        {"patch", {}, {{"a", nullptr}, {"b/c", 5}, {"e/f", 6}}, {{"b", {{"c", 5}, {"d", 3}}}, {"e", {{"f", 6}}}}},
        {"put", {"e", "f"}, nullptr, {{"b", {{"c", 5}, {"d", 3}}}}}, // empty parents go too
        {"put", {"b", "c", "deeper"}, 1, {{"b", {{"c", {{"deeper", 1}}}, {"d", 3}}}}},
        {"put", {"list"}, {"x", "y", "z"}, {{"b", {{"c", {{"deeper", 1}}}, {"d", 3}}}, {"list", {"x", "y", "z"}}}},
        {"put", {"list", "2"}, nullptr, {{"b", {{"c", {{"deeper", 1}}}, {"d", 3}}}, {"list", {"x", "y"}}}},
        {"patch", {"b"}, {{"c", nullptr}, {"d", nullptr}}, {{"list", {"x", "y"}}}},
        {"put", {"missing", "x"}, nullptr, {{"list", {"x", "y"}}}},
        {"put", {}, {{"empty", Json::object()}}, nullptr},
    };
    LocalTree tree;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        if (std::string(step.kind) == "put") tree.Put(step.at, step.data);
        else tree.Patch(step.at, step.data);
        EXPECT_EQ(tree.Value(), step.expected) << "step " << i;
    }
}

TEST(DataSnapshot, ChildrenComeInKeyOrder) {
    DataSnapshot snapshot("inbox", {{"b", 1}, {"10", 2}, {"9", 3}, {"-1", 4}, {"A", 5}, {"07", 6}});
    std::vector<std::string> keys;
    for (const auto& child : snapshot.children()) keys.push_back(child.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"-1", "9", "10", "07", "A", "b"}));
    EXPECT_EQ(snapshot.Child("9").value(), 3);
    EXPECT_FALSE(snapshot.Child("9/deeper").exists());

    DataSnapshot list("tags", Json{"a", nullptr, "c"});
    EXPECT_EQ(list.childrenCount(), 2u);
    EXPECT_EQ(list.Child("2").value(), "c");
    EXPECT_FALSE(list.Child("5").exists());
}

TEST(PushKeys, KeysSortInTheOrderTheyWereMade) {
    std::vector<std::string> keys;
    for (int i = 0; i < 500; ++i) keys.push_back(NewPushKey());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "no key twice";
    EXPECT_EQ(keys.front().size(), 20u);
}

TEST(Backoff, DoublesUpToItsCeilingAndStartsOverAfterASuccess) {
    using std::chrono::milliseconds;
    Backoff backoff(milliseconds(500), milliseconds(3000));
    std::vector<long> delays;
    for (int i = 0; i < 5; ++i) delays.push_back(static_cast<long>(backoff.Next().count()));
    EXPECT_EQ(delays, (std::vector<long>{500, 1000, 2000, 3000, 3000}));
    backoff.Reset();
    EXPECT_EQ(backoff.Next(), milliseconds(500));
}

} // namespace
} // namespace starlume::hosted
