// Admin commands: notifications and published archives reach live subscribers through the
// running server; with no server (or a stale address) they go straight into the store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestServer.h"
#include "server/AdminCommands.h"

namespace starlume::server::testing {
namespace {

struct CommandOutput {
    int code = 0;
    std::string out;
    std::string err;
};

CommandOutput Notify(const std::filesystem::path& folder, const NotifyCommand& command) {
    std::ostringstream out, err;
    int code = RunNotify(folder, command, out, err);
    return {code, out.str(), err.str()};
}

TEST(AdminCommands, NotificationReachesTheUsersLiveSubscription) {
    ScratchFolder folder;
    TestServer server(folder.Path());
    Session ann = server.SignUp("ann@example.com");
    EventStreamReader inbox(server.Url(), "/notifications/" + ann.uid + ".json?auth=" + ann.idToken);
    ASSERT_EQ(inbox.Next()->data["data"], Json());

    for (const std::string& user : {std::string("ANN@example.com"), ann.uid}) {
        auto result = Notify(folder.Path(), {user, "Welcome", "Clear skies tonight", "2026-01-02 20:00"});
        ASSERT_EQ(result.code, 0) << result.err;
        auto event = inbox.Next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->name, "put");
        EXPECT_EQ(event->data["data"], Json::parse(R"({"title": "Welcome", "date_time": "2026-01-02 20:00",
                                                       "message": "Clear skies tonight", "is_read": 0})"));
        EXPECT_EQ(event->data["path"].get<std::string>().size(), 21u); // "/" and a 20-character key
    }

    auto unknown = Notify(folder.Path(), {"nobody@example.com", "t", "m", ""});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("no account"), std::string::npos);
}

TEST(AdminCommands, NotificationTextThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    TestServer server(folder.Path());
    Session ann = server.SignUp("ann@example.com");
    auto result = Notify(folder.Path(), {ann.uid, "Clear \xED\xA0\x80 skies", "Jupiter rises", ""});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("text is not valid UTF-8"), std::string::npos) << result.err;
    EXPECT_EQ(server.Send("GET", "/notifications/" + ann.uid + ".json?auth=" + server.AdminToken()), Json());
}

TEST(AdminCommands, PublishCopiesTheArchiveAndWritesItsCatalogueEntry) {
    ScratchFolder folder;
    ScratchFolder source;
    TestServer server(folder.Path());
    std::ofstream(source.Path() / "Probes.zip", std::ios::binary) << std::string(4321, 'p');
    EventStreamReader catalogue(server.Url(), "/Starlume/AssetBundles.json");
    ASSERT_TRUE(catalogue.Next());

    std::ostringstream out, err;
    ASSERT_EQ(RunPublish(folder.Path(), {"Probes", source.Path() / "Probes.zip", 3, ""}, out, err), 0) << err.str();
    auto event = catalogue.Next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->data["path"], "/Probes");
    Json entry = event->data["data"];
    EXPECT_EQ(entry["FileSize"], 4321);
    EXPECT_EQ(entry["Version"], 3);
    EXPECT_EQ(entry["Url"], server.Url() + "/files/Probes.zip");
    auto download = server.Client()->Get("/files/Probes.zip");
    ASSERT_TRUE(download);
    EXPECT_EQ(download->body.size(), 4321u);

    std::ostringstream out2, err2;
    EXPECT_EQ(RunPublish(folder.Path(), {"Bad.Key", source.Path() / "Probes.zip", 1, ""}, out2, err2), 1);
}

TEST(AdminCommands, WithoutARunningServerWritesGoStraightIntoTheStore) {
    ScratchFolder folder;
    std::string uid;
    {
        TestServer server(folder.Path());
        uid = server.SignUp("ann@example.com").uid;
    }
    // A server that died without cleaning up leaves its address behind.
    std::ofstream(folder.Path() / "server.json") << R"({"url": "http://127.0.0.1:1", "pid": 1})";
    auto result = Notify(folder.Path(), {uid, "Offline", "Written directly", "today"});
    ASSERT_EQ(result.code, 0) << result.err;

    std::ostringstream users, err;
    ASSERT_EQ(RunListUsers(folder.Path(), users, err), 0);
    EXPECT_EQ(users.str(), uid + "\tann@example.com\n");

    TestServer restarted(folder.Path());
    Json inbox = restarted.Send("GET", "/notifications/" + uid + ".json?auth=" + restarted.AdminToken());
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox.begin().value()["title"], "Offline");
}

} // namespace
} // namespace starlume::server::testing
