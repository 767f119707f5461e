#pragma once
// The body of a response that goes on until it has nothing more to say: a server-sent event
// stream. The connection that sends it pulls what is ready whenever it has room, so a reader that
// does not keep up leaves its backlog with the stream, where the stream can bound it.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace starlume::server::http {

// Text shared by every connection that sends it (one change goes to many subscribers).
using SharedText = std::shared_ptr<const std::string>;

class StreamBody {
public:
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;

    virtual ~StreamBody() = default;

    // Called once the response head is on its way. `wake` asks the connection to pull again soon;
    // `inBackground` runs slow work (checks that touch the store) off the connection's thread.
    // Both may be called from any thread until Stop().
    virtual void Start(std::function<void()> wake, std::function<void(Task)> inBackground) = 0;

    struct Pulled {
        std::vector<SharedText> texts;
        bool finished = false; // the stream ends cleanly after `texts`
        bool abandon = false; // drop the connection now, sending nothing more
    };
    // What to send now: about `room` bytes or more (at least one piece when anything is ready);
    // with `room` 0 nothing is taken and only the stream's state (abandoned, finished) is told.
    // Called on the connection's thread after a wake and at every tick of its loop.
    virtual Pulled Pull(Clock::time_point now, std::size_t room) = 0;

    // The connection is gone, or the server stops: no more wakes or pulls.
    virtual void Stop() = 0;
};

} // namespace starlume::server::http
