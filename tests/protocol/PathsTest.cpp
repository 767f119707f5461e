// Relative paths split into keys, the depth limit, and the two written forms of a location.
#include <gtest/gtest.h>

#include "protocol/Paths.h"

namespace starlume::protocol {
namespace {

std::string PathOfDepth(int depth) {
    std::string path;
    for (int i = 0; i < depth; ++i) path += "/k";
    return path;
}

KeyPath KeysOfDepth(int depth, const std::string& last = "k") {
    KeyPath keys(static_cast<std::size_t>(depth) - 1, "k");
    keys.push_back(last);
    return keys;
}

TEST(Paths, SplitOnSlashesCheckEveryKeyAndStopAtDepth31) {
    struct Case {
        std::string path;
        KeyPath keys;
        const char* problem;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"/", {}, ""},
        {"users", {"users"}, ""},
        {"/users//abc/", {"users", "abc"}, ""},
        {"a/b/c", {"a", "b", "c"}, ""},
        {PathOfDepth(31), KeysOfDepth(31), ""},
        {PathOfDepth(32), KeysOfDepth(32), "Invalid path: deeper than 31 keys"},
        {"users/a.b/c", {"users", "a.b", "c"}, "Invalid path: key contains one of . $ # [ ] /"},
        {"a$/b\x01", {"a$", "b\x01"}, "Invalid path: key contains one of . $ # [ ] /"}, // the first fault
        // A bad key is named before the depth.
        {PathOfDepth(32) + "/\xC0\xAF", KeysOfDepth(33, "\xC0\xAF"), "Invalid path: key is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        ParsedPath parsed = ParsePath(c.path);
        EXPECT_EQ(parsed.problem, c.problem) << c.path;
        EXPECT_EQ(parsed.keys, c.keys) << c.path;
    }
}

TEST(Paths, JoinAndUrlFormsNameExactlyTheKeys) {
    EXPECT_EQ(JoinPath({}), "");
    EXPECT_EQ(JoinPath({"users", "u1", "email"}), "users/u1/email");
    EXPECT_EQ(ParsePath(JoinPath({"users", "u1", "email"})).keys, (KeyPath{"users", "u1", "email"}));

    EXPECT_EQ(JsonUrlPath({}), "/.json");
    EXPECT_EQ(JsonUrlPath({"users", "u1"}), "/users/u1.json");
    EXPECT_EQ(JsonUrlPath({"notes", "q?x=1&auth=y", "100%", "a b"}), "/notes/q%3Fx%3D1%26auth%3Dy/100%25/a%20b.json");
    EXPECT_EQ(JsonUrlPath({"\xC3\xBC"}), "/%C3%BC.json");
}

} // namespace
} // namespace starlume::protocol
