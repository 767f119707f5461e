#pragma once
// The realtime database: reads and changes of the tree, and the events every change sends to the
// subscribers at, above or below it. A change is first prepared (parsed and checked, so access
// can be checked on its exact targets) and then committed in one transaction.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/PushKeys.h"
#include "server/JsonTree.h"
#include "server/Subscriptions.h"
#include "server/TreeStore.h"

namespace starlume::server {

struct PreparedChange {
    enum class Kind { Put, Patch };
    Kind kind = Kind::Put;
    TreePath at;
    std::vector<TreeWrite> writes; // one for a put; one per child for a patch
    Json patchData; // relative path -> value (null deletes), for the patch event
};

class Database {
public:
    Database(TreeStore& store, SubscriptionHub& hub);

    Json Read(const TreePath& path);

    // Each throws BadRequest for a body it refuses.
    PreparedChange PreparePut(const TreePath& path, const Json& body);
    PreparedChange PreparePatch(const TreePath& path, const Json& body);
    // A put of `body` under a new time-ordered child key of `path`.
    PreparedChange PreparePush(const TreePath& path, const Json& body);

    void Commit(const PreparedChange& change);

    // Registers a subscriber and queues its first event, the current value, atomically with
    // respect to changes: it sees every change after that value and none before.
    std::shared_ptr<Subscription> Subscribe(const TreePath& path);
    void Unsubscribe(const Subscription* subscription) { hub_.Remove(subscription); }

private:
    void Notify(const PreparedChange& change);

    TreeStore& store_;
    SubscriptionHub& hub_;
    protocol::PushKeyGenerator pushKeys_;
    std::mutex changeMutex_;
};

} // namespace starlume::server
