#include "server/Database.h"

#include <sodium.h>

#include <algorithm>

#include "protocol/ChangeEvents.h"
#include "protocol/TreeValues.h"
#include "server/BadRequest.h"

namespace starlume::server {

Database::Database(TreeStorage& store, SubscriptionHub& hub)
    : store_(store), hub_(hub), feed_(hub, store.LastSequence()),
      commits_(store, [this](std::uint64_t sequence,
                             std::vector<SharedChange> changes) { feed_.Enqueue(sequence, std::move(changes)); }),
      pushKeys_(&randombytes_random) {}

Json Database::Read(const TreePath& path) { return store_.Read(path); }

PreparedChange Database::PreparePut(const TreePath& path, const Json& body) {
    PreparedChange change;
    change.at = path;
    change.writes.push_back(MakeTreeWrite(path, NormalizeForTree(body, path.size())));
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
        change.patchData[relative] = protocol::RestoreArrays(normalized);
        change.writes.push_back(MakeTreeWrite(std::move(target), std::move(normalized)));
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

void Database::Commit(SharedChange change) {
    try {
        commits_.Commit(std::move(change));
    } catch (...) {
        feed_.Deliver(); // changes committed beside this one still go out
        throw;
    }
    feed_.Deliver();
}

std::shared_ptr<Subscription> Database::Subscribe(const TreePath& path) {
    using protocol::events::ChangeEvent;
    auto subscription = hub_.NewSubscription(path);
    std::unique_ptr<TreeStorage::Snapshot> snapshot;
    feed_.WhilePaused([&] {
        snapshot = store_.TakeSnapshot();
        subscription->SetStartsAfter(snapshot->Sequence());
        hub_.Add(subscription);
    });
    try {
        Json value = snapshot->Read(path);
        snapshot.reset();
        subscription->DeliverFirst(hub_.Meter().Make(ChangeEvent(protocol::events::kPut, "/", value)));
    } catch (...) {
        hub_.Remove(subscription.get());
        throw;
    }
    return subscription;
}

} // namespace starlume::server
