#pragma once
// Runs the hosted services' per-frame work on the main thread: at the start of every frame each
// registered poller is called once (finished requests are handed to their tasks, stream events
// to their listeners, tokens are refreshed when due). The pump hooks itself to the current
// world's frame start, and again whenever another world has become current.
#include <cstdint>
#include <functional>
#include <map>

namespace starlume::hosted {

class FramePump {
public:
    static FramePump& Shared();

    // Returns an id for Remove. Pollers may add and remove pollers while they run.
    int Add(std::function<void()> poller);
    void Remove(int id);

    // Calls every poller once; the frame hook does this each frame.
    void RunOnce();
    void EnsureAttached();

private:
    std::map<int, std::function<void()>> pollers_;
    int lastId_ = 0;
    std::uint64_t attachedWorld_ = 0;
};

}  // namespace starlume::hosted
