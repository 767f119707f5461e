#pragma once
// Runs the hosted services' per-frame work on the main thread: at the start of every frame each
// registered poller is called once (finished requests are handed to their tasks, stream events
// to their listeners, tokens are refreshed when due). The pump hooks itself to the current
// world's frame start, and again whenever another world has become current.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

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
    struct Poller {
        std::function<void()> run;
        bool removed = false;  // removed while the pump ran; erased once it is done
    };
    std::map<int, Poller> pollers_;
    // The ids of one run, kept between frames so that a steady frame allocates nothing.
    std::vector<int> runIds_;
    bool running_ = false;
    bool removalsPending_ = false;
    int lastId_ = 0;
    std::uint64_t attachedWorld_ = 0;
};

}  // namespace starlume::hosted
