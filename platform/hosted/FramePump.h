#pragma once
// Runs the hosted services' per-frame work on the main thread: at the start of every frame each
// registered poller is called once (finished requests are handed to their tasks, stream events
// to their listeners, tokens are refreshed when due). Each world has one pump, hooked to that
// world's frame start and made on first use. A poller stays registered while the connection
// Add returned is kept; pollers may add and remove pollers while they run.
#include <functional>

#include "engine/core/Event.h"

namespace starlume::hosted {

class FramePump {
public:
    FramePump();
    // The current world's pump.
    static FramePump& Shared();

    [[nodiscard]] sl::Connection Add(std::function<void()> poller);

    // Calls every poller once; the frame hook does this each frame. Pollers added during the run
    // wait for the next one.
    void RunOnce();

private:
    sl::Event<> pollers_;
    bool running_ = false;
    sl::Connection frameHook_;
};

} // namespace starlume::hosted
