#include "server/ChangeFeed.h"

#include <spdlog/spdlog.h>

#include <map>

#include "protocol/ChangeEvents.h"
#include "protocol/TreeValues.h"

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
    if (sequence < next_) return;
    queue_.try_emplace(sequence, std::move(changes));
}

void ChangeFeed::Deliver() {
    std::unique_lock lock(mutex_);
    if (delivering_) return;
    delivering_ = true;
    while (!queue_.empty() && queue_.begin()->first == next_) {
        auto node = queue_.extract(queue_.begin());
        ++next_;
        std::unique_lock delivery(deliveryMutex_);
        lock.unlock();
        try {
            DeliverBatch(node.key(), node.mapped());
        } catch (const std::exception& error) {
            spdlog::error("telling subscribers of commit {} failed: {}", node.key(), error.what());
        }
        delivery.unlock();
        lock.lock();
    }
    delivering_ = false;
}

std::uint64_t ChangeFeed::NextDue() {
    std::lock_guard lock(mutex_);
    return next_;
}

bool ChangeFeed::Wants(std::uint64_t sequence) {
    std::lock_guard lock(mutex_);
    return sequence >= next_ && !queue_.contains(sequence);
}

void ChangeFeed::SkipTo(std::uint64_t sequence) {
    {
        std::lock_guard lock(mutex_);
        if (sequence < next_) return;
        next_ = sequence + 1;
        queue_.erase(queue_.begin(), queue_.upper_bound(sequence));
    }
    std::lock_guard delivery(deliveryMutex_);
    for (auto& subscription : hub_.Snapshot())
        if (subscription->StartsAfter() < sequence) subscription->Overflow();
}

void ChangeFeed::WhilePaused(const std::function<void()>& visit) {
    std::lock_guard delivery(deliveryMutex_);
    visit();
}

void ChangeFeed::DeliverBatch(std::uint64_t sequence, const std::vector<SharedChange>& changes) {
    auto subscriptions = hub_.Snapshot();
    std::erase_if(subscriptions, [&](const auto& s) { return s->StartsAfter() >= sequence; });
    if (subscriptions.empty()) return;
    for (const auto& change : changes) {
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
