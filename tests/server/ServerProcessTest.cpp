// The server's life on a data folder: the executable as a child process (its first line,
// acknowledged writes that survive kill -9, the admin command line) and one server per folder.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "BusyWriters.h"
#include "ServerProcess.h"
#include "TestServer.h"

namespace starlume::server::testing {
namespace {

// Tests run the server program as a child process, or a server object inside the test, on a
// scratch folder that outlives it. Started on port 0, the child is asked for its real port, and
// requests carry the admin token read from the same folder. What one process leaves on disk is
// then what a restarted server or an admin command has to work with. Exit statuses, HTTP replies
// and files in the folder are the evidence.
TEST(ServerProcess, AcknowledgedWritesSurviveKillNine) {
    ScratchFolder folder;
    const std::string data = folder.Path().string();
    std::vector<std::string> keys;
    // Writers that share commits, killed in the middle of writing: every write they saw answered
    // must be there after the restart.
    std::unique_ptr<BusyWriters> writers;
    {
        ServerProcess server({"--data", data, "--port", "0"});
        int port = server.Port();
        ASSERT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);
        std::string auth = "?auth=" + ReadAdminToken(folder.Path());
        for (int i = 0; i < 20; ++i) {
            auto result = client.Post("/journal.json" + auth, Json{{"entry", i}}.dump(), "application/json");
            ASSERT_TRUE(result);
            ASSERT_EQ(result->status, 200);
            // The reply names the child the server made for this entry, so keys[i] belongs to
            // entry i; the loop after the restart relies on that.
            keys.push_back(Json::parse(result->body)["name"]);
        }
        auto last = client.Put("/last.json" + auth, R"({"acknowledged": true})", "application/json");
        ASSERT_TRUE(last);
        ASSERT_EQ(last->status, 200);

        writers = std::make_unique<BusyWriters>(port, auth, 8);
        writers->AwaitAcknowledged(400);
        // SIGKILL cannot be caught, so the server gets no chance to flush or tidy up. The writers
        // are joined after it, not before, or the kill would miss them at work.
        int status = server.Kill(SIGKILL);
        writers->Join();
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_GE(writers->Total(), 400);
    }
    ServerProcess restarted({"--data", data, "--port", "0"});
    int port = restarted.Port();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto result = client.Get("/.json?auth=" + ReadAdminToken(folder.Path()));
    ASSERT_TRUE(result);
    Json root = Json::parse(result->body);
    EXPECT_EQ(root["last"]["acknowledged"], true);
    // Equal sizes also rule out entries that were stored twice.
    ASSERT_EQ(root["journal"].size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(root["journal"][keys[i]]["entry"], i);
    EXPECT_TRUE(writers->HeldBy(root["busy"]));
    // A wait status of 0 means a normal exit with code 0; an orderly end also leaves no
    // server.json behind.
    EXPECT_EQ(restarted.Kill(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "server.json"));
}

TEST(ServerProcess, RaisesItsOpenFileLimitAsFarAsAllowed) {
    ScratchFolder folder;
    ServerProcess server({"--data", folder.Path().string(), "--port", "0"});
    ASSERT_GT(server.Port(), 0);
    std::ifstream limits("/proc/" + std::to_string(server.Pid()) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (!line.starts_with("Max open files")) continue;
        // "Max open files" is 14 characters long, so the soft limit and then the hard one follow.
        // They are compared as text, as either may read "unlimited".
        std::istringstream fields(line.substr(14));
        std::string soft, hard;
        fields >> soft >> hard;
        EXPECT_EQ(soft, hard) << line;
        return;
    }
    ADD_FAILURE() << "no open-file limit in the process's limits";
}

TEST(ServerProcess, AdminCommandLineTakesTheDataFolderBeforeOrAfterTheCommand) {
    ScratchFolder folder;
    ScratchFolder source;
    const std::string data = folder.Path().string();
    // Three bytes, the FileSize expected below. The temporary stream closes the file at the end of
    // the statement, before the publishing process opens it.
    std::ofstream(source.Path() / "Comets.zip") << "zip";
    {
        TestServer server(folder.Path());
        server.SignUp("ann@example.com");
        ServerProcess publish({"admin", "publish", "--data", data, "--category", "Comets", "--file",
                               (source.Path() / "Comets.zip").string(), "--version", "2"});
        EXPECT_EQ(publish.Wait(), 0);
        ServerProcess notify(
            {"admin", "--data", data, "notify", "--user", "ann@example.com", "--title", "T", "--message", "M"});
        EXPECT_EQ(notify.Wait(), 0);
        Json catalogue = server.Send("GET", "/Starlume/AssetBundles.json");
        EXPECT_EQ(catalogue["Comets"]["Version"], 2);
        EXPECT_EQ(catalogue["Comets"]["FileSize"], 3);
    }
    // The server is gone by now, so this command works on the folder alone, while the two above
    // ran beside a live server.
    ServerProcess users({"admin", "users", "--data", data});
    EXPECT_NE(users.FirstLine().find("\tann@example.com"), std::string::npos);
    EXPECT_EQ(users.Wait(), 0);
    ServerProcess missing({"admin", "notify", "--data", data, "--title", "T", "--message", "M"});
    EXPECT_NE(missing.Wait(), 0);
}

TEST(DataFolderUse, ASecondServerOnTheSameFolderIsRefused) {
    ScratchFolder folder;
    TestServer first(folder.Path());
    Server second;
    // The refusal comes from Start; constructing the second server touches no folder.
    EXPECT_THROW(second.Start(FastOptions(folder.Path())), std::runtime_error);
    EXPECT_EQ(first.Send("GET", "/Starlume/AssetBundles.json"), Json());
}

} // namespace
} // namespace starlume::server::testing
