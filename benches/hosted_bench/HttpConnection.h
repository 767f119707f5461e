#pragma once
// A plain keep-alive HTTP/1.1 client over one socket, as light as a load generator must be:
// one request at a time, the answer read by its Content-Length; it connects again when the
// server ends a connection after an answer.
#include <string>

namespace starlume::bench {

class HttpConnection {
public:
    // Connects to 127.0.0.1:port, from `sourceAddress` (another loopback address) when given.
    explicit HttpConnection(int port, const std::string& sourceAddress = "");
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // Sends one request and reads its answer; the status, or 0 when the connection failed.
    int Request(const std::string& method, const std::string& target, const std::string& body = "");
    const std::string& Body() const { return body_; }

private:
    void Reconnect();

    int port_;
    std::string source_;
    int fd_ = -1;
    std::string buffer_;
    std::string body_;
};

// A TCP connection to 127.0.0.1:port bound to `sourceAddress` when given, or -1.
int ConnectLoopbackFrom(int port, const std::string& sourceAddress);

} // namespace starlume::bench
