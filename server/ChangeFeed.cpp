#include "server/ChangeFeed.h"

#include <spdlog/spdlog.h>

#include <map>

#include "protocol/ChangeEvents.h"
#include "protocol/TreeValues.h"
#include "server/Database.h"

namespace starlume::server {
namespace {

using protocol::RestoreArrays;
using protocol::events::ChangeEvent;
using protocol::events::kPatch;
using protocol::events::kPut;

// The put events a subscriber at `subscriber` receives for the write `write`, if it is affected.
void AddPutEvents(const TreePath& subscriber, const TreeWrite& write, std::vector<StreamEvent>& events) {
    if (IsAtOrAbove(subscriber, write.path)) {
        events.push_back(ChangeEvent(kPut, RelativeTreePath(subscriber, write.path), RestoreArrays(write.value)));
    } else if (IsAtOrAbove(write.path, subscriber)) {
        Json below = ValueBelow(write.value, subscriber, write.path.size());
        events.push_back(ChangeEvent(kPut, "/", RestoreArrays(std::move(below))));
    }
}

std::vector<StreamEvent> EventsFor(const TreePath& subscriber, const PreparedChange& change) {
    std::vector<StreamEvent> events;
    if (change.kind == PreparedChange::Kind::Patch && IsAtOrAbove(subscriber, change.at)) {
        events.push_back(ChangeEvent(kPatch, RelativeTreePath(subscriber, change.at), change.patchData));
        return events;
    }
    for (const auto& write : change.writes) AddPutEvents(subscriber, write, events);
    return events;
}

} // namespace

void ChangeFeed::Enqueue(std::uint64_t sequence, std::vector<SharedChange> changes) {
    std::lock_guard lock(mutex_);
    queue_.push_back({sequence, std::move(changes)});
}

void ChangeFeed::Deliver() {
    std::unique_lock lock(mutex_);
    if (delivering_) return;
    delivering_ = true;
    while (!queue_.empty()) {
        Batch batch = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            DeliverBatch(batch);
        } catch (const std::exception& error) {
            spdlog::error("telling subscribers of commit {} failed: {}", batch.sequence, error.what());
        }
        lock.lock();
    }
    delivering_ = false;
}

void ChangeFeed::DeliverBatch(const Batch& batch) {
    auto subscriptions = hub_.Snapshot();
    std::erase_if(subscriptions, [&](const auto& s) { return s->StartsAfter() >= batch.sequence; });
    if (subscriptions.empty()) return;
    for (const auto& change : batch.changes) {
        // Many subscribers share a location; its events are made once, as text they all share.
        std::map<TreePath, std::vector<SharedText>> textsByPath;
        for (auto& subscription : subscriptions) {
            auto [it, added] = textsByPath.try_emplace(subscription->Path());
            if (added)
                for (const auto& event : EventsFor(subscription->Path(), *change))
                    it->second.push_back(hub_.Meter().Make(event));
            for (const auto& text : it->second) subscription->Deliver(text);
        }
    }
    hub_.EnforceTotalLimit();
}

} // namespace starlume::server
