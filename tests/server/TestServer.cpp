#include "TestServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace starlume::server::testing {

ScratchFolder::ScratchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("starlume-server-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ServerOptions FastOptions(const std::filesystem::path& dataFolder) {
    ServerOptions options;
    options.dataFolder = dataFolder;
    options.passwordHashCost = PasswordHashCost::Minimum();
    options.keepAliveInterval = std::chrono::milliseconds(200);
    options.rulesCheckInterval = std::chrono::milliseconds(50);
    options.signInLimits = {2, std::chrono::milliseconds(300), 4, std::chrono::minutes(5), std::chrono::minutes(5)};
    options.maxBodyBytes = 64 * 1024;
    options.reserveLogSpace = false;
    options.rateLimits.mailPerAddress = {3, std::chrono::minutes(20)};
    options.rateLimits.lookupsPerClient = {8, std::chrono::minutes(1)};
    return options;
}

TestServer::TestServer(ServerOptions options) : options_(std::move(options)) { port_ = server_.Start(options_); }

TestServer::~TestServer() { server_.Stop(); }

std::unique_ptr<httplib::Client> TestServer::Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_read_timeout(10);
    return client;
}

Json TestServer::Send(const std::string& method, const std::string& target, const std::string& body,
                      int* status) const {
    auto client = Client();
    httplib::Result result{nullptr, httplib::Error::Unknown};
    if (method == "GET") result = client->Get(target);
    else if (method == "PUT") result = client->Put(target, body, "application/json");
    else if (method == "PATCH") result = client->Patch(target, body, "application/json");
    else if (method == "POST") result = client->Post(target, body, "application/json");
    else if (method == "DELETE") result = client->Delete(target);
    if (!result) {
        ADD_FAILURE() << method << " " << target << ": " << httplib::to_string(result.error());
        if (status) *status = 0;
        return Json();
    }
    if (status) *status = result->status;
    Json reply = Json::parse(result->body, nullptr, false);
    return reply.is_discarded() ? Json(result->body) : reply;
}

Session TestServer::SignUp(const std::string& email, const std::string& password) const {
    int status = 0;
    Json reply = SendJson("POST", "/v1/accounts:signUp",
                          {{"email", email}, {"password", password}, {"returnSecureToken", true}}, &status);
    EXPECT_EQ(status, 200) << reply.dump();
    return {reply.value("localId", ""), reply.value("idToken", ""), reply.value("refreshToken", "")};
}

std::string TestServer::AdminToken() const {
    std::ifstream in(options_.dataFolder / "admin.token");
    std::string token;
    std::getline(in, token);
    return token;
}

RawConnection::RawConnection(int port, const std::string& sourceAddress, int receiveBuffer) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (!sourceAddress.empty()) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

void RawConnection::ShutdownSending() { ::shutdown(fd_, SHUT_WR); }

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fd_ >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd descriptor{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[65536];
        ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        received_.append(buffer, static_cast<std::size_t>(got));
    }
    return received_;
}

bool RawConnection::ReadUntil(const std::string& text, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fd_ >= 0 && received_.find(text) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd descriptor{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[65536];
        ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        received_.append(buffer, static_cast<std::size_t>(got));
    }
    return fd_ >= 0;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds timeout) {
    pollfd descriptor{fd_, POLLRDHUP, 0};
    return fd_ >= 0 && ::poll(&descriptor, 1, static_cast<int>(timeout.count())) == 1 &&
           (descriptor.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

std::string RawRequest(const std::string& method, const std::string& target, const std::string& body,
                       const std::string& extraHeaders) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
    if (!body.empty() || method == "PUT" || method == "POST" || method == "PATCH")
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

EventStreamReader::EventStreamReader(const std::string& url, const std::string& target) {
    thread_ = std::thread([this, url, target] {
        httplib::Client client(url);
        client.set_read_timeout(10);
        httplib::Headers headers{{"Accept", "text/event-stream"}};
        client.Get(target, headers, [&](const char* data, std::size_t length) {
            Parse(std::string_view(data, length));
            std::lock_guard lock(mutex_);
            return !stop_;
        });
        std::lock_guard lock(mutex_);
        ended_ = true;
        arrived_.notify_all();
    });
}

EventStreamReader::~EventStreamReader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

void EventStreamReader::Parse(std::string_view chunk) {
    std::lock_guard lock(mutex_);
    buffer_ += chunk;
    std::size_t end;
    while ((end = buffer_.find("\n\n")) != std::string::npos) {
        std::string block = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        ReceivedEvent event;
        std::istringstream lines(block);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("event: ")) event.name = line.substr(7);
            else if (line.starts_with("data: ")) event.data = Json::parse(line.substr(6), nullptr, false);
        }
        events_.push_back(std::move(event));
    }
    arrived_.notify_all();
}

std::optional<ReceivedEvent> EventStreamReader::NextAny(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [&] { return !events_.empty() || ended_; }) || events_.empty())
        return std::nullopt;
    ReceivedEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
}

std::optional<ReceivedEvent> EventStreamReader::Next(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto event = NextAny(left);
        if (!event || event->name != "keep-alive") return event;
    }
}

bool EventStreamReader::Ended() {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return ended_; });
    return ended_;
}

} // namespace starlume::server::testing
