// The HTTP layer against clients that do not play by the rules: compressed or malformed requests,
// heads that never end, half-closed and pipelined connections, and one client trying to hold
// every connection.
#include <gtest/gtest.h>

#include <thread>

#include "TestServer.h"

namespace starlume::server::testing {
namespace {

ServerOptions TightOptions(const std::filesystem::path& folder, std::chrono::milliseconds timeout) {
    ServerOptions options = FastOptions(folder);
    options.headerTimeout = timeout;
    options.idleTimeout = timeout;
    options.bodyTimeout = timeout;
    options.maxConnectionsPerClient = 4;
    options.maxConnections = 12;
    return options;
}

class HttpLimits : public ::testing::Test {
protected:
    explicit HttpLimits(std::chrono::milliseconds timeout = std::chrono::milliseconds(400))
        : server(TightOptions(folder.Path(), timeout)) {}

    ScratchFolder folder;
    TestServer server;
    std::string admin = "?auth=" + server.AdminToken();

    // The status of the first answer to `request`, sent on a connection of its own.
    int StatusOf(const std::string& request) {
        RawConnection connection(server.Port());
        connection.Send(request);
        std::string answer = connection.ReadUntilClosed();
        return answer.starts_with("HTTP/1.1 ") ? std::atoi(answer.c_str() + 9) : 0;
    }
};

TEST_F(HttpLimits, CompressedRequestBodiesAreRefusedUninflated) {
    // A few bytes of a gzip stream; a bomb would inflate the same way, which is what is refused.
    const std::string gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xed\xc1\x01\x0d\x00\x00\x00", 17);
    for (const char* encoding : {"gzip", "deflate", "br", "gzip, identity"}) {
        std::string request =
            RawRequest("POST", "/v1/accounts:signUp", gzipped, std::string("Content-Encoding: ") + encoding + "\r\n");
        EXPECT_EQ(StatusOf(request), 415) << encoding;
    }
    const std::string plain = R"({"email": "ann@example.com", "password": "Secret123"})";
    EXPECT_EQ(StatusOf(RawRequest("POST", "/v1/accounts:signUp", plain, "Content-Encoding: identity\r\n")), 200);
}

TEST_F(HttpLimits, MalformedAndOversizedRequestsGetTheirStatus) {
    const std::string target = "/doc.json" + admin;
    struct Case {
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"GET " + target + " HTTP/1.1\r\nX-Big: " + std::string(70 * 1024, 'a') + "\r\n\r\n", 431},
        {"GET /" + std::string(20 * 1024, 'a') + ".json HTTP/1.1\r\n\r\n", 414},
        {"PUT " + target + " HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n1\r\n0\r\n\r\n",
         400},
        {"PUT " + target + " HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
        {"PUT " + target + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"PUT " + target + " HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n12", 400},
        {"GET " + target + " HTTP/2.0\r\n\r\n", 505},
        {"GET " + target + " HTTP/1.1\r\n folded: header\r\n\r\n", 400},
        {"PUT " + target + " HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
        {"PUT " + target + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n3\r\n123\r\n0\r\n\r\n", 400},
        {"PUT " + target + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n[1,\r\n2\r\n2]\r\n0\r\n\r\n", 200},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusOf(c.request), c.status) << c.request.substr(0, 80);
    EXPECT_EQ(server.Send("GET", target), Json::parse("[1, 2]"));
}

TEST_F(HttpLimits, AWriteFollowedByAHalfCloseIsAnsweredAndAppliedOnce) {
    RawConnection connection(server.Port());
    connection.Send(RawRequest("POST", "/list.json" + admin, R"({"n": 1})"));
    connection.ShutdownSending();
    std::string answer = connection.ReadUntilClosed();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_NE(answer.find("\"name\""), std::string::npos) << answer;
    EXPECT_EQ(server.Send("GET", "/list.json" + admin).size(), 1u);
}

TEST_F(HttpLimits, PipelinedRequestsAreAllAnsweredInOrder) {
    constexpr int kWrites = 50;
    std::string requests;
    for (int i = 0; i < kWrites; ++i)
        requests += RawRequest("PUT", "/pipe/" + std::to_string(i) + ".json" + admin, std::to_string(i));
    requests += RawRequest("GET", "/pipe.json" + admin, "", "Connection: close\r\n");
    RawConnection connection(server.Port());
    connection.Send(requests);
    std::string answers = connection.ReadUntilClosed();
    std::size_t count = 0;
    std::size_t last = 0;
    for (std::size_t at = answers.find("HTTP/1.1 "); at != std::string::npos; at = answers.find("HTTP/1.1 ", at + 1)) {
        EXPECT_EQ(answers.compare(at, 12, "HTTP/1.1 200"), 0) << answers.substr(at, 40);
        ++count;
        last = at;
    }
    EXPECT_EQ(count, static_cast<std::size_t>(kWrites + 1));
    Json all = Json::parse(answers.substr(answers.find("\r\n\r\n", last) + 4));
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kWrites));
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(all[i], i);
}

TEST_F(HttpLimits, ARequestHeadMustArriveWhole) {
    // A byte every 50 ms keeps the connection busy but never finishes the head: the deadline is
    // for the whole head, not for each byte.
    RawConnection trickler(server.Port());
    const std::string head = "GET /doc.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 'a');
    auto began = std::chrono::steady_clock::now();
    bool cut = false;
    for (char byte : head) {
        if (!trickler.Send(std::string(1, byte)) || trickler.ClosedByServer(std::chrono::milliseconds(50))) {
            cut = true;
            break;
        }
    }
    EXPECT_TRUE(cut) << "the trickling head was never cut";
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_TRUE(trickler.ReadUntilClosed().starts_with("HTTP/1.1 408")) << trickler.Received();

    RawConnection silent(server.Port());
    EXPECT_TRUE(silent.ClosedByServer(std::chrono::seconds(5))) << "a connection that says nothing is let go";
}

// Connections that wait long for their head, to see who holds them.
class HttpConnectionCounts : public HttpLimits {
protected:
    HttpConnectionCounts() : HttpLimits(std::chrono::seconds(30)) {}
};

TEST_F(HttpConnectionCounts, OneClientCannotHoldEveryConnection) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawConnection>(server.Port()));
    RawConnection fifth(server.Port());
    EXPECT_TRUE(fifth.ReadUntilClosed().starts_with("HTTP/1.1 503")) << fifth.Received();

    RawConnection other(server.Port(), "127.0.0.2");
    ASSERT_TRUE(other.Connected());
    other.Send(RawRequest("GET", "/doc.json" + admin, "", "Connection: close\r\n"));
    EXPECT_TRUE(other.ReadUntilClosed().starts_with("HTTP/1.1 200")) << other.Received();
}

TEST_F(HttpConnectionCounts, WhenEveryConnectionIsTakenTheLongestIdleMakesRoom) {
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 12; ++i)
        idle.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.1." + std::to_string(1 + i / 4)));
    RawConnection newcomer(server.Port(), "127.0.2.1");
    newcomer.Send(RawRequest("GET", "/doc.json" + admin, "", "Connection: close\r\n"));
    EXPECT_TRUE(newcomer.ReadUntilClosed().starts_with("HTTP/1.1 200")) << newcomer.Received();
    // One of the first ones went to make room (which one, the loops that adopted them decided).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool oneWent = false;
    while (!oneWent && std::chrono::steady_clock::now() < deadline)
        for (auto& connection : idle) oneWent = oneWent || connection->ClosedByServer(std::chrono::milliseconds(10));
    EXPECT_TRUE(oneWent);
}

} // namespace
} // namespace starlume::server::testing
