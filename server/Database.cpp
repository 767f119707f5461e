#include "server/Database.h"

#include <sodium.h>

#include <algorithm>
#include <map>

#include "protocol/ChangeEvents.h"
#include "protocol/TreeValues.h"
#include "server/BadRequest.h"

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

Database::Database(TreeStore& store, SubscriptionHub& hub) : store_(store), hub_(hub), pushKeys_(&randombytes_random) {}

Json Database::Read(const TreePath& path) { return store_.Read(path); }

PreparedChange Database::PreparePut(const TreePath& path, const Json& body) {
    PreparedChange change;
    change.at = path;
    change.writes.push_back({path, NormalizeForTree(body, path.size())});
    return change;
}

PreparedChange Database::PreparePatch(const TreePath& path, const Json& body) {
    if (!body.is_object()) throw BadRequest("Invalid data; a multi-location update needs a JSON object.");
    PreparedChange change;
    change.kind = PreparedChange::Kind::Patch;
    change.at = path;
    change.patchData = Json::object();
    for (const auto& [relative, value] : body.items()) {
        TreePath tail = ParseTreePath(relative);
        if (tail.empty()) throw BadRequest("Invalid data; an update path is empty.");
        TreePath target = Join(path, tail);
        if (auto tooDeep = protocol::DepthProblem(target.size())) throw BadRequest(*tooDeep);
        Json normalized = NormalizeForTree(value, target.size());
        change.patchData[relative] = RestoreArrays(normalized);
        change.writes.push_back({std::move(target), std::move(normalized)});
    }
    // Overlapping targets would make the result depend on the order of keys: refuse them. After
    // sorting, a path that is an ancestor of others sits right before its first descendant.
    std::vector<const TreePath*> targets;
    for (const auto& write : change.writes) targets.push_back(&write.path);
    std::sort(targets.begin(), targets.end(), [](auto* a, auto* b) { return *a < *b; });
    for (std::size_t i = 1; i < targets.size(); ++i)
        if (IsAtOrAbove(*targets[i - 1], *targets[i]))
            throw BadRequest("Invalid data; update paths overlap: " + EncodeTreePath(*targets[i]));
    return change;
}

PreparedChange Database::PreparePush(const TreePath& path, const Json& body) {
    if (body.is_null()) throw BadRequest("Invalid data; cannot add null.");
    return PreparePut(Join(path, {pushKeys_.Next()}), body);
}

void Database::Commit(const PreparedChange& change) {
    std::lock_guard lock(changeMutex_);
    store_.Apply(change.writes);
    Notify(change);
}

void Database::Notify(const PreparedChange& change) {
    // Many subscribers share a path; build each path's events once, as text they all share.
    std::map<TreePath, std::vector<SharedText>> eventsByPath;
    for (auto& subscription : hub_.Snapshot()) {
        auto [it, added] = eventsByPath.try_emplace(subscription->Path());
        if (added)
            for (const auto& event : EventsFor(subscription->Path(), change))
                it->second.push_back(hub_.Meter().Make(event));
        for (const auto& text : it->second) subscription->Deliver(text);
    }
    hub_.EnforceTotalLimit();
}

std::shared_ptr<Subscription> Database::Subscribe(const TreePath& path) {
    auto subscription = hub_.NewSubscription(path);
    std::lock_guard lock(changeMutex_);
    subscription->DeliverFirst(hub_.Meter().Make(ChangeEvent(kPut, "/", store_.Read(path))));
    hub_.Add(subscription);
    return subscription;
}

} // namespace starlume::server
