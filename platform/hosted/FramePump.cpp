#include "platform/hosted/FramePump.h"

#include <vector>

#include "engine/core/World.h"

namespace starlume::hosted {

FramePump& FramePump::Shared() {
    // Never destroyed: services kept in other statics (the shared hosted services) remove their
    // pollers when they go at exit, which may be after any function-local static of this file.
    static FramePump* pump = new FramePump();
    return *pump;
}

int FramePump::Add(std::function<void()> poller) {
    EnsureAttached();
    const int id = ++lastId_;
    pollers_.emplace(id, Poller{std::move(poller)});
    return id;
}

void FramePump::Remove(int id) {
    auto found = pollers_.find(id);
    if (found == pollers_.end()) return;
    if (!running_) {
        pollers_.erase(found);
        return;
    }
    // The poller may be the one running now: it is erased when the run is over.
    found->second.removed = true;
    removalsPending_ = true;
}

void FramePump::RunOnce() {
    if (running_) return;  // a poller that pumps again is not run twice over
    running_ = true;
    runIds_.clear();
    for (const auto& entry : pollers_) runIds_.push_back(entry.first);
    // Pollers added during the run wait for the next one.
    for (int id : runIds_) {
        auto found = pollers_.find(id);
        if (found != pollers_.end() && !found->second.removed) found->second.run();
    }
    running_ = false;
    if (removalsPending_) {
        std::erase_if(pollers_, [](const auto& entry) { return entry.second.removed; });
        removalsPending_ = false;
    }
}

void FramePump::EnsureAttached() {
    sl::World* world = sl::World::Current();
    if (world == nullptr || world->serial() == attachedWorld_) return;
    attachedWorld_ = world->serial();
    world->onFrameStart.Add([this] { RunOnce(); }, this);
}

}  // namespace starlume::hosted
