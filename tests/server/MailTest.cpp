// Reset mail through SMTP: a minimal SMTP peer on loopback receives the message the server sends.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "TestServer.h"
#include "server/Mailer.h"

namespace starlume::server::testing {
namespace {

// Accepts one SMTP session, answers every command positively and keeps what it was sent.
class FakeSmtpPeer {
public:
    FakeSmtpPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeSmtpPeer() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    // Everything the client sent, once the session is over.
    std::string Transcript() {
        if (thread_.joinable()) thread_.join();
        return transcript_;
    }

private:
    void Serve() {
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        timeval timeout{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        auto reply = [&](const std::string& line) { ::send(fd, line.data(), line.size(), MSG_NOSIGNAL); };
        reply("220 fake ESMTP\r\n");
        bool inData = false;
        std::string pending;
        char chunk[4096];
        while (true) {
            ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            pending.append(chunk, static_cast<std::size_t>(got));
            transcript_.append(chunk, static_cast<std::size_t>(got));
            std::size_t end;
            while ((end = pending.find("\r\n")) != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        reply("250 queued\r\n");
                    }
                } else if (line.starts_with("EHLO")) {
                    reply("250 fake\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    reply("354 go on\r\n");
                } else if (line == "QUIT") {
                    reply("221 bye\r\n");
                    ::close(fd);
                    return;
                } else {
                    reply("250 ok\r\n");
                }
            }
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::string transcript_;
    std::thread thread_;
};

TEST(ResetMail, GoesThroughSmtpWhenConfigured) {
    FakeSmtpPeer peer;
    ScratchFolder folder;
    ServerOptions options = FastOptions(folder.Path());
    options.smtp = SmtpSettings{"smtp://127.0.0.1:" + std::to_string(peer.Port()), "stars@example.org", "", ""};
    TestServer server(options);
    server.SignUp("ann@example.com");
    int status = 0;
    server.SendJson("POST", "/v1/accounts:sendOobCode",
                    {{"requestType", "PASSWORD_RESET"}, {"email", "ann@example.com"}}, &status);
    EXPECT_EQ(status, 200);
    std::string transcript = peer.Transcript();
    EXPECT_NE(transcript.find("MAIL FROM:<stars@example.org>"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("RCPT TO:<ann@example.com>"), std::string::npos);
    EXPECT_NE(transcript.find("Reset code: "), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "outbox"));
}

TEST(ResetMail, HeaderValuesWithLineBreaksAreNotSent) {
    ScratchFolder folder;
    auto outbox = MakeOutboxMailer(folder.Path(), "stars@example.org");
    EXPECT_THROW(outbox->Send({"ann@example.com\r\nBcc: everyone@example.com", "Subject", "Body"}), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace starlume::server::testing
