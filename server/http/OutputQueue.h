#pragma once
// What a connection still has to send: pieces of text, many of them shared with other connections
// (one change goes to every subscriber), sent with as few system calls as the socket allows.
#include <cstddef>
#include <deque>
#include <string>

#include "server/http/StreamBody.h"

namespace starlume::server::http {

class OutputQueue {
public:
    void Push(SharedText text);
    void Push(std::string text);

    std::size_t Pending() const { return pending_; }
    bool Empty() const { return pending_ == 0; }
    void Clear();

    enum class Sent { All, Blocked, Failed };
    // Sends what the socket takes now; `progress` receives the number of bytes sent.
    Sent SendTo(int fd, std::size_t& progress);

private:
    struct Piece {
        SharedText text;
        std::size_t offset = 0;
    };
    std::deque<Piece> pieces_;
    std::size_t pending_ = 0;
};

} // namespace starlume::server::http
