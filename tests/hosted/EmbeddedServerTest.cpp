// The embedded default: with no --server the application serves its own data folder on
// loopback; a second instance uses the first one's server; --server is taken as given. The
// embedded server holds the folder and its port from the start but opens its store only when a
// first client connects.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "HostedFixture.h"
#include "app/embedded/ServerChoice.h"
#include "engine/services/Log.h"
#include "protocol/Sha256.h"
#include "server/ServingLock.h"

namespace starlume::hosted::testing {
namespace {

namespace fs = std::filesystem;

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

// A packs folder holding one pack, as the build writes them.
struct OnePack {
    ScratchFolder folder;
    std::string digest;
    OnePack() {
        std::ofstream(folder.path() / "comets.zip", std::ios::binary) << "PK\x05\x06 a small archive";
        digest = protocol::Sha256OfFile(folder.path() / "comets.zip").value();
        std::ofstream(folder.path() / "comets.entry.json") << R"({"Version": 3, "Sha256": ")" << digest << R"("})";
    }
};

// What became of a request sent on a fresh connection to `port`.
enum class Outcome { Answered, Refused, Dropped, NoAnswerYet };

Outcome SendRequest(int port) {
    server::http::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return Outcome::Refused;
    // Bounded: a server that keeps the client waiting shows as NoAnswerYet, not as a stuck test.
    timeval limit{30, 0};
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    const std::string request = "GET /Starlume/AssetBundles.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] auto sent = ::send(fd.Get(), request.data(), request.size(), MSG_NOSIGNAL);
    char byte = 0;
    const auto got = ::recv(fd.Get(), &byte, 1, 0);
    if (got == 1) return Outcome::Answered;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Outcome::NoAnswerYet;
    return Outcome::Dropped;
}

struct LogLines {
    std::mutex mutex;
    std::string text;
    int id = sl::log::AddSink([this](sl::LogLevel, std::string_view line) {
        std::lock_guard lock(mutex);
        text.append(line).append("\n");
    });
    ~LogLines() { sl::log::RemoveSink(id); }
    std::string Text() {
        std::lock_guard lock(mutex);
        return text;
    }
};

TEST(EmbeddedServer, OpensNothingUntilAClientConnectsAndItsFirstAnswerListsTheBuiltPacks) {
    ScratchFolder data;
    OnePack packs;
    const fs::path folder = data.path() / "server";
    // Left by an earlier run that died, naming a live process other than this one: it must not
    // stand in the way of the packs written before the server first serves.
    fs::create_directories(folder);
    std::ofstream(folder / "server.json") << R"({"url": "http://127.0.0.1:1", "pid": )" << ::getppid() << "}";

    embedded::EmbeddedServer reserved(folder, packs.folder.path());
    EXPECT_TRUE(server::ServingLock::IsHeld(folder));
    EXPECT_FALSE(fs::exists(folder / "starlume.db"));
    EXPECT_FALSE(fs::exists(folder / "server.json"));
    EXPECT_FALSE(reserved.serving());

    httplib::Client client(reserved.url());
    client.set_read_timeout(30);
    auto catalogue = client.Get("/Starlume/AssetBundles.json");
    ASSERT_TRUE(catalogue) << httplib::to_string(catalogue.error());
    EXPECT_EQ(catalogue->status, 200);
    const auto entries = nlohmann::json::parse(catalogue->body);
    ASSERT_TRUE(entries.contains("comets")) << catalogue->body;
    EXPECT_EQ(entries["comets"].value("Sha256", ""), packs.digest);
    EXPECT_EQ(entries["comets"].value("Version", 0), 3);

    auto archive = client.Get(entries["comets"].value("Url", ""));
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->status, 200);
    EXPECT_TRUE(archive->body.starts_with("PK"));
}

TEST(EmbeddedServer, StoppedBeforeItServesItLeavesTheFolderAsItWasAndFree) {
    for (const bool clientJustCame : {false, true}) {
        SCOPED_TRACE(clientJustCame ? "a client has just connected" : "no client came");
        ScratchFolder data;
        OnePack packs;
        const fs::path folder = data.path() / "server";
        int port = 0;
        server::http::UniqueFd waiting;
        {
            embedded::EmbeddedServer reserved(folder, packs.folder.path());
            port = PortOf(reserved.url());
            if (clientJustCame) {
                // The stop may come before the start, during it or after it; each must be clean.
                waiting = server::http::UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_port = htons(static_cast<std::uint16_t>(port));
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                ASSERT_EQ(::connect(waiting.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            }
        }
        EXPECT_FALSE(server::ServingLock::IsHeld(folder));
        EXPECT_FALSE(fs::exists(folder / "server.json"));
        EXPECT_EQ(SendRequest(port), Outcome::Refused);
        if (!clientJustCame) {
            EXPECT_FALSE(fs::exists(folder / "starlume.db"));
        }

        // The folder is free for the next instance.
        embedded::EmbeddedServer next(folder, packs.folder.path());
        EXPECT_EQ(SendRequest(PortOf(next.url())), Outcome::Answered);
    }
}

TEST(EmbeddedServer, AStartThatFailsRefusesTheWaitingClientAndSaysWhy) {
    ScratchFolder data;
    OnePack packs;
    const fs::path folder = data.path() / "server";
    fs::create_directories(folder);
    std::ofstream(folder / "starlume.db", std::ios::binary) << std::string(4096, 'x'); // not a database
    LogLines log;

    embedded::EmbeddedServer reserved(folder, packs.folder.path());
    const int port = PortOf(reserved.url());
    EXPECT_EQ(SendRequest(port), Outcome::Dropped);
    EXPECT_FALSE(reserved.serving());
    EXPECT_NE(log.Text().find("The embedded server cannot start"), std::string::npos) << log.Text();
    // Later clients are refused at once, and the folder is let go.
    EXPECT_EQ(SendRequest(port), Outcome::Refused);
    EXPECT_FALSE(server::ServingLock::IsHeld(folder));
    EXPECT_FALSE(fs::exists(folder / "server.json"));
}

TEST(ServerChoice, WithoutAServerTheEmbeddedOneServesTheDataFolder) {
    sl::TestWorld world;
    ScratchFolder data;
    auto first = embedded::ChooseServer("", data.path());
    ASSERT_TRUE(first.embedded);
    EXPECT_TRUE(first.error.empty());
    EXPECT_TRUE(first.config.baseUrl.starts_with("http://127.0.0.1:")) << first.config.baseUrl;

    // A second instance on the same folder cannot serve it, so it talks to the first one's
    // server: found through the folder's lock before that server has served anything, through
    // its server.json after.
    auto beforeServing = embedded::ChooseServer("", data.path());
    EXPECT_FALSE(beforeServing.embedded);
    EXPECT_EQ(beforeServing.config.baseUrl, first.config.baseUrl);
    {
        HostedServices services(beforeServing.config, data.path());
        auto signUp = services.auth().CreateUserWithEmailAndPassword("ann@example.com", "Secret123");
        ASSERT_TRUE(Await(world, signUp, std::chrono::seconds(20)));
        EXPECT_TRUE(signUp->isCompleted()) << signUp->error().code;
    }
    EXPECT_TRUE(std::filesystem::exists(embedded::EmbeddedServerFolder(data.path()) / "starlume.db"));

    // The saved sign-in holds for every instance.
    auto afterServing = embedded::ChooseServer("", data.path());
    EXPECT_FALSE(afterServing.embedded);
    EXPECT_EQ(afterServing.config.baseUrl, first.config.baseUrl);
    HostedServices again(afterServing.config, data.path());
    EXPECT_TRUE(again.auth().isSignedIn());
}

TEST(ServerChoice, AGivenServerIsUsedAsItIs) {
    ScratchFolder data;
    auto given = embedded::ChooseServer("https://accounts.example.org/", data.path());
    EXPECT_FALSE(given.embedded);
    EXPECT_TRUE(given.error.empty());
    EXPECT_EQ(given.config.baseUrl, "https://accounts.example.org");
    EXPECT_EQ(given.config.Host(), "accounts.example.org");
    EXPECT_FALSE(std::filesystem::exists(embedded::EmbeddedServerFolder(data.path())));

    for (const char* wrong : {"ftp://example.org", "example.org", "http://"}) {
        auto refused = embedded::ChooseServer(wrong, data.path());
        EXPECT_FALSE(refused.error.empty()) << wrong;
        EXPECT_FALSE(refused.config.usable()) << wrong;
    }
}

} // namespace
} // namespace starlume::hosted::testing
