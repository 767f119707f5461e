// The "put" and "patch" events of a subscription: their data shape, made and read back.
#include <gtest/gtest.h>

#include "protocol/ChangeEvents.h"

namespace starlume::protocol::events {
namespace {

using Json = nlohmann::json;

TEST(ChangeEvents, ChangesReadBackAsMade) {
    auto put = ChangeEvent(kPut, "/a/b", Json{{"c", {1, 2}}});
    EXPECT_EQ(put.name, "put");
    EXPECT_EQ(Json::parse(put.data), (Json{{"path", "/a/b"}, {"data", {{"c", {1, 2}}}}}));
    auto change = ParseChange(put);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->path, "/a/b");
    EXPECT_EQ(change->data, (Json{{"c", {1, 2}}}));

    auto removal = ParseChange(ChangeEvent(kPatch, "/", Json{{"k1", nullptr}}));
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->data, (Json{{"k1", nullptr}}));
    EXPECT_TRUE(ParseChange({kPut, R"({"path": "/", "data": null})"})) << "null data removes; it is not missing";
}

TEST(ChangeEvents, DataOfAnyOtherShapeIsNoChange) {
    for (const char* data :
         {"", "null", "[]", "{not json", R"({"data": 1})", R"({"path": 3, "data": 1})", R"({"path": "/"})"})
        EXPECT_FALSE(ParseChange({kPut, data})) << data;
}

} // namespace
} // namespace starlume::protocol::events
