#pragma once
// One client connection, driven by the events of the loop that owns it: reads requests within
// the limits and deadlines, hands each complete one to a worker lane, and sends the answers in
// order, one request at a time (pipelined requests wait their turn in the buffer). A request is
// answered even when the client has already shut its sending side. Streaming answers are pulled
// from their stream whenever the socket has room.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/http/EventLoop.h"
#include "server/http/HttpMessages.h"
#include "server/http/HttpOptions.h"
#include "server/http/OutputQueue.h"
#include "server/http/RequestParser.h"

namespace starlume::server::http {

class ConnectionBudget;
class ConnectionSet;
class Router;
class WorkerPool;

// What every connection of a server shares.
struct ConnectionEnv {
    const HttpOptions& options;
    const Router& router;
    WorkerPool& databaseLane;
    WorkerPool& accountLane;
    ConnectionBudget& budget;
};

class Connection final : public EventLoop::Watcher {
public:
    using Clock = std::chrono::steady_clock;

    Connection(ConnectionEnv& env, ConnectionSet& home, UniqueFd fd, std::string peer, std::uint64_t id);
    ~Connection();

    // Starts watching the socket; false when it cannot be watched (the connection is closed).
    bool Begin(Clock::time_point now);
    void OnEvents(std::uint32_t events) override;
    void OnResponse(std::shared_ptr<HttpResponse> response);
    // A worker sent the first `sent` bytes of `answer` itself.
    void OnAnswerSent(const std::string& answer, std::size_t sent);
    void OnStreamWake();
    void OnTick(Clock::time_point now);
    // Closes the connection when it still only waits for a request; the budget asked for room.
    void Evict();
    void Close();
    // Closes with a reset, dropping whatever is still queued.
    void Abort();

    bool IsClosed() const { return phase_ == Phase::Closed; }
    std::uint64_t Id() const { return id_; }

private:
    // The socket as a worker answering the current request may use it: only to send that answer,
    // and only while the connection has not closed it.
    struct SharedSocket {
        std::mutex mutex;
        int fd = -1;
        // Sends what the socket takes now without waiting; the number of bytes sent.
        std::size_t SendNow(const std::string& text);
    };

    enum class Phase { Request, Handling, Responding, Streaming, Lingering, Closed };

    void OnReadable();
    // Reads what the socket has, up to a bound; true when it stopped at the bound.
    bool ReadSome();
    void Advance();
    void Dispatch(HttpRequest request);
    void RespondAtOnce(int status, const std::string& message, bool close);
    void StartResponse(HttpResponse& response);
    void Flush();
    void ResponseSent();
    void PullStream();
    void EnterRequestPhase(Clock::time_point now);
    void BeginLinger();
    void StartWaiting(Clock::time_point now);
    void StopWaiting();

    ConnectionEnv& env_;
    ConnectionSet& home_;
    UniqueFd fd_;
    const std::shared_ptr<SharedSocket> socket_;
    const std::string peer_;
    const std::string client_;
    const std::uint64_t id_;

    Phase phase_ = Phase::Request;
    RequestParser parser_;
    std::string in_;
    OutputQueue out_;
    bool readPaused_ = false;
    bool peerClosed_ = false;
    bool closeAfter_ = false;
    bool sentContinue_ = false;
    bool waiting_ = false;
    bool evicted_ = false;
    bool shutDown_ = false;
    bool isHead_ = false;
    std::size_t requests_ = 0;

    Clock::time_point phaseSince_;
    std::optional<Clock::time_point> headSince_;
    std::optional<Clock::time_point> bodySince_;
    Clock::time_point lastProgress_;
    Clock::time_point lingerUntil_;

    std::optional<FileContent> file_;
    std::uint64_t fileSent_ = 0;
    std::shared_ptr<StreamBody> stream_;
};

} // namespace starlume::server::http
