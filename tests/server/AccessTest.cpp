// Access rules: the defaults as a table, and over HTTP, one user never reaching another's records.
#include <gtest/gtest.h>

#include "TestServer.h"
#include "server/AccessRules.h"

namespace starlume::server::testing {
namespace {

TEST(AccessRules, DefaultsGiveOwnersTheirRecordsTheCatalogueToAllAndTheRestToTheAdmin) {
    AccessRules rules = AccessRules::Defaults();
    const Caller anonymous{};
    const Caller ann{false, "ann"};
    const Caller admin{true, std::nullopt};
    struct Case {
        TreePath path;
        Caller caller;
        bool read;
        bool write;
    };
    const Case cases[] = {
        {{"users", "ann"}, ann, true, true},
        {{"users", "ann", "email"}, ann, true, true},
        {{"users", "bob"}, ann, false, false},
        {{"users"}, ann, false, false},
        {{"users", "ann"}, anonymous, false, false},
        {{"notifications", "ann", "k1", "is_read"}, ann, true, true},
        {{"notifications", "bob"}, ann, false, false},
        {{"Starlume", "AssetBundles"}, anonymous, true, false},
        {{"Starlume", "AssetBundles", "Probes", "Url"}, ann, true, false},
        {{"Starlume"}, anonymous, false, false},
        {{}, ann, false, false},
        {{"anything", "else"}, ann, false, false},
        {{}, admin, true, true},
        {{"users", "bob"}, admin, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules.CanRead(c.caller, c.path), c.read) << EncodeTreePath(c.path);
        EXPECT_EQ(rules.CanWrite(c.caller, c.path), c.write) << EncodeTreePath(c.path);
    }
}

TEST(AccessRules, MalformedRuleDocumentsAreRefused) {
    const char* documents[] = {
        "not json",
        R"({"rules": []})",
        R"({"rules": {"users/$uid": {"read": "everyone"}}})",
        R"({"rules": {"catalogue": {"read": "owner"}}})",
        R"({"rules": {"bad.key": {"read": "anyone"}}})",
        R"({"rules": {"users/$uid": {"raed": "owner"}}})",
    };
    for (const char* text : documents) EXPECT_THROW(AccessRules::Parse(text), std::invalid_argument) << text;
}

TEST(AccessOverHttp, UsersReachOnlyTheirOwnRecords) {
    ScratchFolder folder;
    TestServer server(folder.Path());
    Session ann = server.SignUp("ann@example.com");
    Session bob = server.SignUp("bob@example.com");
    const std::string asAnn = "?auth=" + ann.idToken;
    int status = 0;
    server.Send("PUT", "/users/" + ann.uid + ".json" + asAnn, R"({"email": "ann@example.com"})", &status);
    ASSERT_EQ(status, 200);

    struct Case {
        std::string method;
        std::string target;
        int status;
    };
    const Case cases[] = {
        {"GET", "/users/" + bob.uid + ".json" + asAnn, 401},
        {"PUT", "/users/" + bob.uid + ".json" + asAnn, 401},
        {"PATCH", "/users.json" + asAnn, 401},
        {"DELETE", "/users/" + bob.uid + ".json" + asAnn, 401},
        {"POST", "/notifications/" + bob.uid + ".json" + asAnn, 401},
        {"GET", "/users/" + ann.uid + ".json", 401}, // anonymous
        {"GET", "/users/" + ann.uid + ".json?auth=not-a-token", 401},
        {"PUT", "/Starlume/AssetBundles/Probes.json" + asAnn, 401},
        {"GET", "/Starlume/AssetBundles.json", 200}, // public catalogue
        {"GET", "/users/" + ann.uid + ".json" + asAnn, 200},
    };
    for (const auto& c : cases) {
        std::string body = c.method == "PATCH" ? R"({")" + bob.uid + R"(/email": "x"})" : R"({"email": "x"})";
        server.Send(c.method, c.target, body, &status);
        EXPECT_EQ(status, c.status) << c.method << " " << c.target;
    }
    // A multi-location update that reaches outside the caller's records is refused as a whole.
    server.Send("PATCH", "/.json" + asAnn,
                Json{{"users/" + ann.uid + "/email", "changed"}, {"users/" + bob.uid + "/email", "x"}}.dump(), &status);
    EXPECT_EQ(status, 401);
    EXPECT_EQ(server.Send("GET", "/users/" + ann.uid + "/email.json" + asAnn), "ann@example.com");
    EXPECT_TRUE(server.Send("GET", "/users/" + bob.uid + ".json?auth=" + server.AdminToken()).is_null());
}

} // namespace
} // namespace starlume::server::testing
