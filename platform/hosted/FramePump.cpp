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
    pollers_.emplace(id, std::move(poller));
    return id;
}

void FramePump::Remove(int id) { pollers_.erase(id); }

void FramePump::RunOnce() {
    std::vector<int> ids;
    ids.reserve(pollers_.size());
    for (const auto& entry : pollers_) ids.push_back(entry.first);
    for (int id : ids) {
        auto found = pollers_.find(id);
        if (found == pollers_.end()) continue;
        auto poller = found->second;  // the poller may remove itself while it runs
        poller();
    }
}

void FramePump::EnsureAttached() {
    sl::World* world = sl::World::Current();
    if (world == nullptr || world->serial() == attachedWorld_) return;
    attachedWorld_ = world->serial();
    world->onFrameStart.Add([this] { RunOnce(); }, this);
}

}  // namespace starlume::hosted
