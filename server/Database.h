#pragma once
// The realtime database: reads and changes of the tree, and the events every change sends to the
// subscribers at, above or below it. A change is first prepared (parsed, checked and turned into
// rows, so access can be checked on its exact targets, all before it waits for the store) and
// then committed, sharing a transaction and its sync with the changes committed beside it.
#include <memory>
#include <string>
#include <vector>

#include "protocol/PushKeys.h"
#include "server/ChangeFeed.h"
#include "server/GroupCommit.h"
#include "server/JsonTree.h"
#include "server/PreparedChange.h"
#include "server/Subscriptions.h"
#include "server/TreeStorage.h"

namespace starlume::server {

class Database {
public:
    Database(TreeStorage& store, SubscriptionHub& hub);

    Json Read(const TreePath& path);

    // Each throws BadRequest for a body it refuses.
    PreparedChange PreparePut(const TreePath& path, const Json& body);
    PreparedChange PreparePatch(const TreePath& path, const Json& body);
    // A put of `body` under a new time-ordered child key of `path`.
    PreparedChange PreparePush(const TreePath& path, const Json& body);

    // Returns once the change is durable and on its way to the subscribers. Throws StorageFull
    // when there is no room for it, StorageUnavailable when the store cannot be reached, another
    // exception for other faults; nothing is stored then.
    void Commit(SharedChange change);

    // Where transactions committed by other servers of a shared store come in, in any order.
    ChangeFeed& Feed() { return feed_; }

    // Registers a subscriber and queues its first event, the current value, atomically with
    // respect to changes: it sees every change after that value and none before.
    std::shared_ptr<Subscription> Subscribe(const TreePath& path);
    void Unsubscribe(const Subscription* subscription) { hub_.Remove(subscription); }

private:
    TreeStorage& store_;
    SubscriptionHub& hub_;
    ChangeFeed feed_;
    GroupCommit commits_;
    protocol::PushKeyGenerator pushKeys_;
};

} // namespace starlume::server
