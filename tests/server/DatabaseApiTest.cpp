// The realtime database over REST on a real server: reads and writes at every depth, updates,
// added children, removal, and refused input that changes nothing.
#include <gtest/gtest.h>

#include "TestServer.h"

namespace starlume::server::testing {
namespace {

class DatabaseApi : public ::testing::Test {
protected:
    ScratchFolder folder;
    TestServer server{folder.Path()};
    std::string admin = "?auth=" + server.AdminToken();

    Json Read(const std::string& path) { return server.Send("GET", path + ".json" + admin); }
    int Write(const std::string& method, const std::string& path, const std::string& body) {
        int status = 0;
        server.Send(method, path + ".json" + admin, body, &status);
        return status;
    }
};

TEST_F(DatabaseApi, ReadsAndWritesAtEveryDepth) {
    ASSERT_EQ(Write("PUT", "/", R"({"a": {"b": {"c": 1, "d": "x"}, "e": true}})"), 200);
    struct Case {
        const char* path;
        const char* value;
    };
    const Case reads[] = {
        {"/", R"({"a": {"b": {"c": 1, "d": "x"}, "e": true}})"},
        {"/a", R"({"b": {"c": 1, "d": "x"}, "e": true})"},
        {"/a/b", R"({"c": 1, "d": "x"})"},
        {"/a/b/c", "1"},
        {"/a/b/c/deeper", "null"},
        {"/missing", "null"},
    };
    for (const auto& c : reads) EXPECT_EQ(Read(c.path), Json::parse(c.value)) << c.path;

    // A write deep below a scalar turns it into an object; a write above replaces the subtree.
    ASSERT_EQ(Write("PUT", "/a/b/c/deeper", R"("z")"), 200);
    EXPECT_EQ(Read("/a/b"), Json::parse(R"({"c": {"deeper": "z"}, "d": "x"})"));
    ASSERT_EQ(Write("PUT", "/a", R"({"f": 2.5})"), 200);
    EXPECT_EQ(Read("/"), Json::parse(R"({"a": {"f": 2.5}})"));
    ASSERT_EQ(Write("PUT", "/", R"(7)"), 200);
    EXPECT_EQ(Read("/"), Json(7));
    ASSERT_EQ(Write("PUT", "/x/y", R"(1)"), 200);
    EXPECT_EQ(Read("/"), Json::parse(R"({"x": {"y": 1}})"));
}

TEST_F(DatabaseApi, PatchUpdatesSeveralChildrenAndNullDeletes) {
    ASSERT_EQ(
        Write("PUT", "/inbox", R"({"k1": {"is_read": 0, "title": "t"}, "k2": {"is_read": 0}, "k3": {"is_read": 0}})"),
        200);
    ASSERT_EQ(Write("PATCH", "/inbox", R"({"k1/is_read": 1, "k2": null, "k4/title": "new"})"), 200);
    EXPECT_EQ(Read("/inbox"),
              Json::parse(R"({"k1": {"is_read": 1, "title": "t"}, "k3": {"is_read": 0}, "k4": {"title": "new"}})"));
}

TEST_F(DatabaseApi, PostAddsChildrenUnderTimeOrderedKeysAndDeleteRemoves) {
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) {
        Json reply = server.Send("POST", "/list.json" + admin, Json{{"n", i}}.dump());
        ASSERT_TRUE(reply.contains("name")) << reply.dump();
        keys.push_back(reply["name"]);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    Json list = Read("/list");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[keys[3]]["n"], 3);

    EXPECT_EQ(Write("DELETE", "/list/" + keys[0], ""), 200);
    EXPECT_EQ(Read("/list").size(), 4u);
    EXPECT_EQ(Write("DELETE", "/list", ""), 200);
    EXPECT_TRUE(Read("/").is_null());
}

TEST_F(DatabaseApi, RefusedInputChangesNothing) {
    const std::string original = R"({"a": {"b": 1}})";
    ASSERT_EQ(Write("PUT", "/doc", original), 200);
    std::string deep = "1";
    for (int i = 0; i < 31; ++i) deep = R"({"k": )" + deep + "}";
    struct Case {
        const char* method;
        std::string path;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"PUT", "/doc", R"({"a": {"b": 2}, )", 400}, // malformed JSON
        {"PUT", "/doc", "", 400}, // no body
        {"PUT", "/doc", R"({"a": {"b.c": 2}})", 400}, // bad key inside the body
        {"PUT", "/doc", R"({"a": 2, "$x": 3})", 400}, // one bad key spoils the whole write
        {"PUT", "/doc/a$b", "2", 400}, // bad key in the path
        {"PUT", "/doc", deep, 400}, // too deep
        {"PATCH", "/doc", R"({"a/b": 2, "a#": 3})", 400}, // bad relative path
        {"PATCH", "/doc", R"({"a": {"b": 2}, "a/b": 3})", 400}, // overlapping paths
        {"PATCH", "/doc", R"([1, 2])", 400}, // not an object
        {"PATCH", "/doc", R"({"": 1})", 400}, // empty path
        {"POST", "/doc", "null", 400},
        {"PUT", "/doc", std::string(70 * 1024, ' ') + "1", 413}, // larger than the body limit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.method, c.path, c.body), c.status)
            << c.method << " " << c.path << " " << c.body.substr(0, 40);
        EXPECT_EQ(Read("/doc"), Json::parse(original)) << c.method << " " << c.path;
    }
}

// A key that is not strict UTF-8 could be stored but never written back out as JSON, so every
// read above it would fail: such paths are refused like any other bad key.
TEST_F(DatabaseApi, PathsWhoseKeysAreNotStrictUtf8AreRefused) {
    ASSERT_EQ(Write("PUT", "/doc", R"({"a": 1})"), 200);
    for (const char* key : {"%ED%A0%80", "%ED%BF%BF", "%C0%AF", "%E0%80%AF", "%F0%80%80%AF", "%F4%90%80%80", "%C3"}) {
        EXPECT_EQ(Write("PUT", std::string("/doc/") + key, "1"), 400) << key;
        EXPECT_EQ(Write("POST", std::string("/doc/") + key, "1"), 400) << key;
        int status = 0;
        server.Send("GET", std::string("/doc/") + key + ".json" + admin, "", &status);
        EXPECT_EQ(status, 400) << key;
    }
    EXPECT_EQ(Write("PUT", "/doc/%C3%A9", "2"), 200) << "a well-formed key is taken";
    EXPECT_EQ(Read("/"), Json::parse(R"({"doc": {"a": 1, "\u00e9": 2}})"));
}

} // namespace
} // namespace starlume::server::testing
