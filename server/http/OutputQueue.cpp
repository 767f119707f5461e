/*
 * Gathers queued texts into vectored sends and remembers how far the front one has gone. Push
 * appends pieces, and SendTo drains them from the front until none is left or the socket takes no
 * more; the rest keeps its place for the next call. Between calls pending_ equals the unsent bytes
 * in pieces_, so a change to one must change the other.
 */
#include "server/http/OutputQueue.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>

namespace starlume::server::http {

void OutputQueue::Push(SharedText text) {
    // Empty pieces must stay out: sending one alone yields 0 bytes, so nothing would be popped and
    // SendTo would never end.
    if (!text || text->empty()) return;
    pending_ += text->size();
    pieces_.push_back({std::move(text), 0});
}

void OutputQueue::Push(std::string text) { Push(std::make_shared<const std::string>(std::move(text))); }

void OutputQueue::Clear() {
    pieces_.clear();
    pending_ = 0;
}

OutputQueue::Sent OutputQueue::SendTo(int fd, std::size_t& progress) {
    constexpr std::size_t kMaxPieces = 64;
    progress = 0;
    while (!pieces_.empty()) {
        iovec vectors[kMaxPieces];
        std::size_t count = 0;
        for (auto it = pieces_.begin(); it != pieces_.end() && count < kMaxPieces; ++it, ++count) {
            vectors[count].iov_base = const_cast<char*>(it->text->data() + it->offset);
            vectors[count].iov_len = it->text->size() - it->offset;
        }
        msghdr message{};
        message.msg_iov = vectors;
        message.msg_iovlen = count;
        // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE.
        ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return Sent::Blocked;
            return Sent::Failed;
        }
        auto left = static_cast<std::size_t>(sent);
        progress += left;
        pending_ -= left;
        // A send may stop inside a piece: with 100 and 50 bytes queued and 120 sent, the first is
        // popped and the second continues from offset 20.
        while (left > 0) {
            Piece& front = pieces_.front();
            std::size_t rest = front.text->size() - front.offset;
            if (left < rest) {
                front.offset += left;
                left = 0;
            } else {
                left -= rest;
                pieces_.pop_front();
            }
        }
    }
    return Sent::All;
}

} // namespace starlume::server::http
