#include "server/http/Connection.h"

#include <spdlog/spdlog.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "server/http/ConnectionBudget.h"
#include "server/http/ConnectionSet.h"
#include "server/http/Router.h"
#include "server/http/WorkerPool.h"

namespace starlume::server::http {
namespace {

// Input read ahead of the request being answered (pipelined requests) is bounded by this.
constexpr std::size_t kReadAhead = 256 * 1024;
// A stream is pulled while less than this is waiting to be sent.
constexpr std::size_t kStreamRoom = 64 * 1024;
// One call of sendfile() hands the kernel at most this much of a file.
constexpr std::size_t kFileChunk = 4 * 1024 * 1024;
constexpr auto kLinger = std::chrono::seconds(2);

const SharedText kLineEnd = std::make_shared<const std::string>("\r\n");

std::string JsonError(const std::string& message) {
    std::string escaped;
    for (char c : message) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "{\"error\":\"" + escaped + "\"}";
}

// Header text from handlers never carries a line break into the head.
std::string HeadSafe(const std::string& text) {
    std::string safe = text;
    for (auto& c : safe)
        if (c == '\r' || c == '\n') c = ' ';
    return safe;
}

// The status line and headers of `response`.
std::string ResponseHead(const HttpResponse& response, bool closeAfter) {
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " ";
    text += ReasonPhrase(response.status);
    text += "\r\n";
    for (const auto& header : response.headers) text += HeadSafe(header.name) + ": " + HeadSafe(header.value) + "\r\n";
    if (!response.contentType.empty()) text += "Content-Type: " + HeadSafe(response.contentType) + "\r\n";
    const bool streaming = response.stream != nullptr;
    if (streaming) {
        text += "Transfer-Encoding: chunked\r\n";
    } else if (response.status >= 200 && response.status != 204 && response.status != 304) {
        auto length = response.file ? response.file->size : response.body.size();
        text += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    if (closeAfter && !streaming) text += "Connection: close\r\n";
    text += "\r\n";
    return text;
}

} // namespace

std::size_t Connection::SharedSocket::SendNow(const std::string& text) {
    std::lock_guard lock(mutex);
    std::size_t sent = 0;
    while (fd >= 0 && sent < text.size()) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) sent += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else break;
    }
    return sent;
}

Connection::Connection(ConnectionEnv& env, ConnectionSet& home, UniqueFd fd, std::string peer, std::uint64_t id)
    : env_(env), home_(home), fd_(std::move(fd)), socket_(std::make_shared<SharedSocket>()), peer_(std::move(peer)),
      client_(ClientKey(peer_)), id_(id), parser_(env.options.request) {
    socket_->fd = fd_.Get();
}

Connection::~Connection() { Close(); }

bool Connection::Begin(Clock::time_point now) {
    phaseSince_ = now;
    lastProgress_ = now;
    waiting_ = true; // the budget counts it as waiting from its admission on
    if (!home_.Loop().Watch(fd_.Get(), EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET, this)) {
        Close();
        return false;
    }
    OnReadable();
    return !IsClosed();
}

void Connection::StartWaiting(Clock::time_point now) {
    if (waiting_) return;
    waiting_ = true;
    env_.budget.StartWaiting({home_.Key(), id_}, now);
}

void Connection::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    env_.budget.StopWaiting(id_);
}

void Connection::OnEvents(std::uint32_t events) {
    if (IsClosed()) return;
    if (events & EPOLLERR) return Close();
    if (events & EPOLLRDHUP) peerClosed_ = true;
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) OnReadable();
    if (IsClosed()) return;
    if (events & EPOLLOUT) {
        Flush();
        if (phase_ == Phase::Streaming) PullStream();
    }
    if (!IsClosed() && (events & EPOLLHUP) && out_.Empty() && phase_ != Phase::Handling) Close();
}

bool Connection::ReadSome() {
    static thread_local char buffer[64 * 1024];
    while (in_.size() < kReadAhead) {
        ssize_t got = ::recv(fd_.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            in_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) {
            peerClosed_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // A reset: nothing can be sent back either.
            Close();
        }
        return false;
    }
    return true;
}

void Connection::OnReadable() {
    readPaused_ = false;
    while (!IsClosed()) {
        bool more = ReadSome();
        if (IsClosed()) return;
        switch (phase_) {
        case Phase::Request: Advance(); break;
        case Phase::Streaming:
        case Phase::Lingering:
            // Nothing more is read from a client that is being streamed to or let go.
            in_.clear();
            if (peerClosed_) return Close();
            break;
        default:
            if (more) {
                // Keep the rest in the socket until this request has its answer.
                readPaused_ = true;
                return;
            }
            break;
        }
        if (!more) return;
    }
}

void Connection::Advance() {
    while (phase_ == Phase::Request) {
        auto progress = parser_.Feed(in_);
        auto now = Clock::now();
        if (parser_.Started() && !headSince_) headSince_ = now;
        if (parser_.InBody() && !bodySince_) {
            bodySince_ = now;
            StopWaiting();
        }
        switch (progress) {
        case RequestParser::Progress::NeedMore:
            if (parser_.WantsContinue() && !sentContinue_) {
                sentContinue_ = true;
                out_.Push(std::string("HTTP/1.1 100 Continue\r\n\r\n"));
                Flush();
            }
            // A request cut short by the client can never be completed.
            if (peerClosed_ && !IsClosed()) Close();
            return;
        case RequestParser::Progress::Failed:
            return RespondAtOnce(parser_.Fault().status, parser_.Fault().message, true);
        case RequestParser::Progress::Complete: return Dispatch(parser_.TakeRequest());
        }
    }
}

void Connection::Dispatch(HttpRequest request) {
    StopWaiting();
    closeAfter_ = !parser_.KeepAlive() || requests_ + 1 >= env_.options.maxRequestsPerConnection;
    isHead_ = request.method == "HEAD";
    std::string match;
    const Route* route = env_.router.Find(request.method, request.path, match);
    if (!route) return RespondAtOnce(404, "Not found", closeAfter_);
    request.routeMatch = std::move(match);
    request.peerAddress = peer_;
    phase_ = Phase::Handling;
    phaseSince_ = Clock::now();
    auto shared = std::make_shared<HttpRequest>(std::move(request));
    WorkerPool& lane = route->lane == Lane::Accounts ? env_.accountLane : env_.databaseLane;
    ConnectionSet* home = &home_;
    const Handler* handler = &route->handler;
    const std::uint64_t id = id_;
    const bool closeAfter = closeAfter_;
    const bool head = isHead_;
    bool queued = lane.Submit([home, handler, id, shared, socket = socket_, closeAfter, head] {
        auto response = std::make_shared<HttpResponse>();
        try {
            (*handler)(*shared, *response);
        } catch (const std::exception& error) {
            spdlog::error("{} {} failed: {}", shared->method, shared->path, error.what());
            *response = HttpResponse{};
            response->status = 500;
            response->SetContent(JsonError("Internal error"), "application/json");
        }
        // A plain answer goes out from here at once, rather than after a wake-up of the loop;
        // the loop sends what the socket did not take and moves on to the next request.
        std::shared_ptr<std::string> answer;
        std::size_t sent = 0;
        if (!response->stream && !response->file) {
            answer = std::make_shared<std::string>(ResponseHead(*response, closeAfter));
            if (!head) *answer += response->body;
            sent = socket->SendNow(*answer);
        }
        home->PostTo(id, [response, answer, sent](Connection& connection) {
            if (answer) connection.OnAnswerSent(*answer, sent);
            else connection.OnResponse(response);
        });
    });
    if (!queued) RespondAtOnce(503, "The server is busy; try again shortly", true);
}

void Connection::RespondAtOnce(int status, const std::string& message, bool close) {
    StopWaiting();
    closeAfter_ = closeAfter_ || close;
    HttpResponse response;
    response.status = status;
    response.SetContent(JsonError(message), "application/json");
    StartResponse(response);
}

void Connection::OnAnswerSent(const std::string& answer, std::size_t sent) {
    if (phase_ != Phase::Handling) return;
    phase_ = Phase::Responding;
    lastProgress_ = Clock::now();
    phaseSince_ = lastProgress_;
    if (sent < answer.size()) out_.Push(answer.substr(sent));
    Flush();
}

void Connection::OnResponse(std::shared_ptr<HttpResponse> response) {
    if (phase_ != Phase::Handling) {
        if (response->stream) response->stream->Stop();
        return;
    }
    StartResponse(*response);
}

void Connection::StartResponse(HttpResponse& response) {
    const bool streaming = response.stream != nullptr;
    out_.Push(ResponseHead(response, closeAfter_));
    lastProgress_ = Clock::now();
    phaseSince_ = lastProgress_;
    if (isHead_) {
        if (streaming) response.stream->Stop();
        phase_ = Phase::Responding;
    } else if (streaming) {
        phase_ = Phase::Streaming;
        stream_ = response.stream;
        ConnectionSet* home = &home_;
        const std::uint64_t id = id_;
        WorkerPool* lane = &env_.databaseLane;
        stream_->Start([home, id] { home->PostTo(id, [](Connection& connection) { connection.OnStreamWake(); }); },
                       [lane](StreamBody::Task task) { lane->Submit(std::move(task)); });
        PullStream();
        return;
    } else if (response.file) {
        file_ = std::move(response.file);
        fileSent_ = 0;
        phase_ = Phase::Responding;
    } else {
        out_.Push(std::move(response.body));
        phase_ = Phase::Responding;
    }
    Flush();
}

void Connection::Flush() {
    while (!IsClosed()) {
        if (out_.Empty() && file_ && fileSent_ < file_->size) {
            // The file goes from the page cache to the socket without passing through this process.
            off_t at = static_cast<off_t>(file_->offset + fileSent_);
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kFileChunk, file_->size - fileSent_));
            ssize_t sent = ::sendfile(fd_.Get(), file_->fd.Get(), &at, want);
            if (sent < 0 && errno == EINTR) continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (sent <= 0) return Close(); // the file shrank or cannot be read: the length sent is wrong
            fileSent_ += static_cast<std::uint64_t>(sent);
            lastProgress_ = Clock::now();
            continue;
        }
        if (out_.Empty()) break;
        std::size_t progress = 0;
        auto sent = out_.SendTo(fd_.Get(), progress);
        if (progress > 0) lastProgress_ = Clock::now();
        if (sent == OutputQueue::Sent::Failed) return Close();
        if (sent == OutputQueue::Sent::Blocked) return;
    }
    if (IsClosed()) return;
    if (phase_ == Phase::Responding && (!file_ || fileSent_ >= file_->size)) return ResponseSent();
    if (phase_ == Phase::Lingering && !shutDown_) {
        shutDown_ = true;
        ::shutdown(fd_.Get(), SHUT_WR);
        if (peerClosed_) Close();
    }
}

void Connection::ResponseSent() {
    file_.reset();
    ++requests_;
    if (closeAfter_) return BeginLinger();
    EnterRequestPhase(Clock::now());
    if (in_.empty() && !readPaused_) {
        if (peerClosed_) Close();
        return;
    }
    // The next request is already here: it is taken up in a task of its own, so that a long run
    // of pipelined requests never nests calls.
    home_.PostTo(id_, [](Connection& connection) {
        if (connection.phase_ != Phase::Request) return;
        connection.Advance();
        if (!connection.IsClosed() && connection.phase_ == Phase::Request && connection.readPaused_)
            connection.OnReadable();
    });
}

void Connection::EnterRequestPhase(Clock::time_point now) {
    phase_ = Phase::Request;
    phaseSince_ = now;
    headSince_.reset();
    bodySince_.reset();
    sentContinue_ = false;
    isHead_ = false;
    parser_.Reset();
    StartWaiting(now);
}

void Connection::OnStreamWake() {
    if (phase_ == Phase::Streaming) PullStream();
}

void Connection::PullStream() {
    for (int round = 0; round < 16 && phase_ == Phase::Streaming; ++round) {
        // With the output full nothing is taken, but the stream is still asked: a subscriber
        // dropped for falling behind is closed now, not once its client reads again (one that
        // never reads would keep it until the send timeout), and the next event wakes us again.
        const bool full = out_.Pending() >= kStreamRoom;
        auto pulled = stream_->Pull(Clock::now(), full ? 0 : kStreamRoom - out_.Pending());
        if (pulled.abandon) return Abort();
        std::size_t bytes = 0;
        for (const auto& text : pulled.texts) bytes += text ? text->size() : 0;
        if (bytes > 0) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", bytes);
            out_.Push(std::string(size));
            for (auto& text : pulled.texts) out_.Push(std::move(text));
            out_.Push(kLineEnd);
        }
        if (pulled.finished) {
            out_.Push(std::string("0\r\n\r\n"));
            return BeginLinger();
        }
        if (bytes == 0 || full) break;
        Flush();
    }
    Flush();
}

void Connection::BeginLinger() {
    StopWaiting();
    if (stream_) {
        stream_->Stop();
        stream_.reset();
    }
    phase_ = Phase::Lingering;
    lingerUntil_ = Clock::now() + kLinger;
    in_.clear();
    Flush();
}

void Connection::OnTick(Clock::time_point now) {
    const auto& options = env_.options;
    switch (phase_) {
    case Phase::Request:
        if (!parser_.Started()) {
            auto allowed = requests_ == 0 ? options.headerTimeout : options.idleTimeout;
            if (now - phaseSince_ >= allowed) Close();
        } else if (!parser_.InBody()) {
            // The first request's head counts from the connection's start, later ones from their first byte.
            auto from = requests_ == 0 ? phaseSince_ : *headSince_;
            if (now - from >= options.headerTimeout) RespondAtOnce(408, "The request head took too long", true);
        } else if (now - *bodySince_ >= options.bodyTimeout) {
            RespondAtOnce(408, "The request body took too long", true);
        }
        break;
    case Phase::Responding:
    case Phase::Streaming:
        if (!out_.Empty() && now - lastProgress_ >= options.writeStallTimeout) return Abort();
        if (phase_ == Phase::Streaming) PullStream();
        break;
    case Phase::Lingering:
        if (now >= lingerUntil_) Close();
        break;
    default: break;
    }
}

void Connection::Evict() {
    if (phase_ == Phase::Request && !parser_.InBody()) {
        evicted_ = true;
        waiting_ = false; // the budget already took it off its list
        Close();
    } else {
        env_.budget.EvictionDeclined();
    }
}

void Connection::Abort() {
    // Reset at once: what is still queued for a client that does not read would otherwise keep
    // the kernel's buffers, and the client would not learn it was dropped until it read it all.
    if (fd_) {
        linger reset{1, 0};
        ::setsockopt(fd_.Get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    Close();
}

void Connection::Close() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    StopWaiting();
    if (stream_) {
        stream_->Stop();
        stream_.reset();
    }
    file_.reset();
    if (fd_) {
        home_.Loop().Unwatch(fd_.Get());
        std::lock_guard lock(socket_->mutex);
        socket_->fd = -1;
        fd_.Reset();
    }
    out_.Clear();
    in_.clear();
    env_.budget.Release(client_, evicted_);
    home_.Closed(id_);
}

} // namespace starlume::server::http
