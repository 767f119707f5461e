#include "HttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FanOut.h"

namespace starlume::bench {

int ConnectLoopbackFrom(int port, const std::string& sourceAddress) {
    if (sourceAddress.empty()) return ConnectLoopback(port);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

HttpConnection::HttpConnection(int port, const std::string& sourceAddress)
    : port_(port), source_(sourceAddress), fd_(ConnectLoopbackFrom(port, sourceAddress)) {}

void HttpConnection::Reconnect() {
    if (fd_ >= 0) ::close(fd_);
    buffer_.clear();
    fd_ = ConnectLoopbackFrom(port_, source_);
}

HttpConnection::~HttpConnection() {
    if (fd_ >= 0) ::close(fd_);
}

int HttpConnection::Request(const std::string& method, const std::string& target, const std::string& body) {
    if (fd_ < 0) return 0;
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!body.empty() || method == "PUT" || method == "POST" || method == "PATCH")
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n";
    request += body;
    if (!SendAll(fd_, request)) return 0;
    std::size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        char chunk[16384];
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return 0;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    int status = std::atoi(buffer_.c_str() + 9);
    std::size_t length = 0;
    bool closing = false;
    for (std::size_t at = buffer_.find("\r\n"); at < headEnd; at = buffer_.find("\r\n", at + 2)) {
        if (::strncasecmp(buffer_.c_str() + at + 2, "Content-Length:", 15) == 0)
            length = std::strtoul(buffer_.c_str() + at + 17, nullptr, 10);
        if (::strncasecmp(buffer_.c_str() + at + 2, "Connection: close", 17) == 0) closing = true;
    }
    std::size_t total = headEnd + 4 + length;
    while (buffer_.size() < total) {
        char chunk[16384];
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return 0;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
    body_ = buffer_.substr(headEnd + 4, length);
    buffer_.erase(0, total);
    if (closing) Reconnect();
    return status;
}

} // namespace starlume::bench
