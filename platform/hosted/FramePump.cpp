#include "platform/hosted/FramePump.h"

#include "engine/world/World.h"

namespace starlume::hosted {

FramePump::FramePump() {
    if (sl::World* world = sl::World::Current()) frameHook_ = world->onFrameStart.Connect([this] { RunOnce(); });
}

FramePump& FramePump::Shared() { return sl::SharedService<FramePump>(); }

sl::Connection FramePump::Add(std::function<void()> poller) { return pollers_.Connect(std::move(poller)); }

void FramePump::RunOnce() {
    if (running_) return; // a poller that pumps again is not run twice over
    running_ = true;
    pollers_.Raise();
    running_ = false;
}

} // namespace starlume::hosted
