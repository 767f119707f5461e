// Admin commands: notifications and published archives reach live subscribers through the
// running server; with no server (or a stale address) they go straight into the store.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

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

// Listens on a loopback port and keeps whatever it is sent, answering nothing useful: what may
// hold a port a server has left.
class Impostor {
public:
    Impostor() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 8);
        thread_ = std::thread([this] {
            while (true) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd < 0) return;
                char buffer[4096];
                ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                {
                    std::lock_guard lock(mutex_);
                    ++connections_;
                    if (got > 0) received_.append(buffer, static_cast<std::size_t>(got));
                }
                const std::string body = R"({"proof": "no"})";
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
                ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(fd);
            }
        });
    }
    ~Impostor() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int Connections() {
        std::lock_guard lock(mutex_);
        return connections_;
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string received_;
    int connections_ = 0;
    std::thread thread_;
};

void WriteServerInfo(const std::filesystem::path& folder, const std::string& url, long long pid) {
    std::ofstream(folder / "server.json") << Json{{"url", url}, {"pid", pid}}.dump();
}

TEST(AdminCommands, TheCredentialGoesOnlyToAServerThatProvesItServesTheFolder) {
    ScratchFolder folder;
    TestServer server(folder.Path());
    Session ann = server.SignUp("ann@example.com");
    Impostor impostor;
    // The process named is alive and holds the folder's lock, but something else answers at the address.
    WriteServerInfo(folder.Path(), impostor.Url(), ::getpid());
    auto result = Notify(folder.Path(), {ann.uid, "Hello", "Secret plans", ""});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("did not prove"), std::string::npos) << result.err;
    EXPECT_GE(impostor.Connections(), 1);
    EXPECT_EQ(impostor.Received().find(server.AdminToken()), std::string::npos) << impostor.Received();
    EXPECT_EQ(server.Send("GET", "/notifications/" + ann.uid + ".json?auth=" + server.AdminToken()), Json());
}

TEST(AdminCommands, AServerJsonLeftByADeadServerIsNotContacted) {
    ScratchFolder folder;
    std::string uid;
    {
        TestServer server(folder.Path());
        uid = server.SignUp("ann@example.com").uid;
    }
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    Impostor impostor;
    WriteServerInfo(folder.Path(), impostor.Url(), gone);
    auto result = Notify(folder.Path(), {uid, "Offline", "Written directly", "today"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(impostor.Connections(), 0);
    TestServer restarted(folder.Path());
    EXPECT_EQ(restarted.Send("GET", "/notifications/" + uid + ".json?auth=" + restarted.AdminToken()).size(), 1u);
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
