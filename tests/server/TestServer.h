#pragma once
// Support for the server suites: a scratch data folder, an in-process server on loopback with
// fast settings, small HTTP helpers and a reader of event streams.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "server/Server.h"

namespace starlume::server::testing {

using Json = nlohmann::json;

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Settings that keep tests fast: the cheapest password hash, short intervals and limits.
ServerOptions FastOptions(const std::filesystem::path& dataFolder);

struct Session {
    std::string uid;
    std::string idToken;
    std::string refreshToken;
};

class TestServer {
public:
    explicit TestServer(ServerOptions options);
    explicit TestServer(const std::filesystem::path& dataFolder) : TestServer(FastOptions(dataFolder)) {}
    ~TestServer();

    int Port() const { return port_; }
    std::string Url() const { return server_.Url(); }
    std::unique_ptr<httplib::Client> Client() const;

    // JSON request helpers; `status` receives the HTTP status.
    Json Send(const std::string& method, const std::string& target, const std::string& body = "",
              int* status = nullptr) const;
    Json SendJson(const std::string& method, const std::string& target, const Json& body, int* status = nullptr) const {
        return Send(method, target, body.dump(), status);
    }

    Session SignUp(const std::string& email, const std::string& password = "Secret123") const;
    std::string AdminToken() const;
    void Stop() { server_.Stop(); }

private:
    ServerOptions options_;
    Server server_;
    int port_ = 0;
};

struct ReceivedEvent {
    std::string name;
    Json data;
};

// A TCP connection to the server written and read byte by byte, for what a well-behaved client
// never does: trickling, half-closing, pipelining, never reading.
class RawConnection {
public:
    // From `sourceAddress` (another loopback address, such as "127.0.0.2") when given; with a
    // receive buffer of `receiveBuffer` bytes when given (a client that reads nothing fills it soon).
    explicit RawConnection(int port, const std::string& sourceAddress = "", int receiveBuffer = 0);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    bool Send(const std::string& bytes);
    void ShutdownSending();
    // Everything the server sends until it closes the connection or `timeout` passes.
    std::string ReadUntilClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Reads until `text` has arrived (true) or `timeout` passes; what came is in Received().
    bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    const std::string& Received() const { return received_; }
    // Whether the server has closed the connection by `timeout`, without reading what it sent.
    bool ClosedByServer(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string received_;
};

// A request as the server reads it off the wire.
std::string RawRequest(const std::string& method, const std::string& target, const std::string& body = "",
                       const std::string& extraHeaders = "");

// Reads one event stream on a thread of its own and queues its events.
class EventStreamReader {
public:
    EventStreamReader(const std::string& url, const std::string& target);
    ~EventStreamReader();

    // The next event other than keep-alive, or nothing after `timeout`.
    std::optional<ReceivedEvent> Next(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The next event, keep-alives included.
    std::optional<ReceivedEvent> NextAny(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool Ended();

private:
    void Parse(std::string_view chunk);

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<ReceivedEvent> events_;
    std::string buffer_;
    bool ended_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace starlume::server::testing
