#pragma once
// Reads HTTP/1.x requests from the bytes of a connection as they arrive, within limits: the size
// of the request line, of the head and of the body, and the number of headers. Bodies come with
// a Content-Length or chunked; a request body with a Content-Encoding is refused rather than
// inflated, so a small request can never grow into a large one inside the server. A fault names
// the status to answer with before the connection closes.
#include <cstddef>
#include <string>

#include "server/http/HttpMessages.h"

namespace starlume::server::http {

struct RequestLimits {
    std::size_t maxRequestLineBytes = 16 * 1024;
    std::size_t maxHeadBytes = 64 * 1024;
    std::size_t maxHeaderCount = 100;
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

struct RequestFault {
    int status = 400;
    std::string message;
};

class RequestParser {
public:
    enum class Progress { NeedMore, Complete, Failed };

    explicit RequestParser(const RequestLimits& limits) : limits_(limits) {}

    // Takes what it can from the front of `input`. After Complete, TakeRequest() gives the
    // request and whatever follows it stays in `input`.
    Progress Feed(std::string& input);

    // Some byte of a request has arrived.
    bool Started() const { return phase_ != Phase::Idle; }
    // The head is read and its body is being read.
    bool InBody() const { return phase_ == Phase::FixedBody || phase_ == Phase::Chunked; }
    // The head asked for "100 Continue" before sending its body, and no body byte has come yet.
    bool WantsContinue() const { return wantsContinue_ && bodyBytes_ == 0 && InBody(); }
    // Whether the connection may carry another request after this one (known once the head is read).
    bool KeepAlive() const { return keepAlive_; }

    HttpRequest TakeRequest();
    const RequestFault& Fault() const { return fault_; }
    void Reset();

private:
    enum class Phase { Idle, Head, FixedBody, Chunked, Done, Failed };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    Progress Fail(int status, std::string message);
    Progress ParseHead(std::string_view head);
    Progress BeginBody();
    Progress ReadFixedBody(std::string& input, std::size_t& used);
    Progress ReadChunked(std::string& input, std::size_t& used);

    RequestLimits limits_;
    Phase phase_ = Phase::Idle;
    std::size_t scannedHead_ = 0;
    HttpRequest request_;
    RequestFault fault_;
    bool keepAlive_ = true;
    bool wantsContinue_ = false;
    std::size_t bodyLeft_ = 0; // of a fixed body, or of the current chunk
    std::size_t bodyBytes_ = 0;
    ChunkPart chunkPart_ = ChunkPart::Size;
    std::size_t trailerBytes_ = 0;
};

} // namespace starlume::server::http
