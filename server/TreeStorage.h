#pragma once
// Where the JSON tree is kept, one row per scalar leaf keyed by its encoded path: SQLite in the
// data folder (one server) or PostgreSQL (several servers sharing one database). Every committed
// transaction gets the next number of one sequence, in commit order, and a snapshot knows the
// number of the last transaction it holds; that is how subscribers are told of exactly the
// changes their first value does not hold yet.
#include <cstdint>
#include <memory>
#include <vector>

#include "server/PreparedChange.h"

namespace starlume::server {

class TreeStorage {
public:
    virtual ~TreeStorage() = default;

    virtual Json Read(const TreePath& path) = 0;

    // A read-only view of the tree as it stood when it was taken.
    class Snapshot {
    public:
        virtual ~Snapshot() = default;
        virtual Json Read(const TreePath& path) = 0;
        // The sequence number of the last transaction the view holds.
        virtual std::uint64_t Sequence() const = 0;
    };
    virtual std::unique_ptr<Snapshot> TakeSnapshot() = 0;

    // The one write transaction of this store at a time; rolled back unless committed.
    class Transaction {
    public:
        virtual ~Transaction() = default;
        // Applies the change's writes, after those of changes applied before.
        virtual void Apply(const SharedChange& change) = 0;
        // Commits everything applied and returns the transaction's sequence number; throws
        // (StorageFull, StorageUnavailable among others) when it cannot. The next transaction
        // may begin once it returns.
        virtual std::uint64_t Commit() = 0;
        // Returns once the committed transaction is durable; throws when that cannot be known.
        // A store whose commits are durable when they return does nothing here.
        virtual void AwaitDurable() {}
    };
    virtual std::unique_ptr<Transaction> Begin() = 0;

    // The sequence number of the last committed transaction.
    virtual std::uint64_t LastSequence() = 0;
};

} // namespace starlume::server
