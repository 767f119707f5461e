#pragma once
// The JSON tree in a PostgreSQL database that several servers share, one row per scalar leaf as
// in the SQLite store. Write transactions of all the servers take turns on the one row of
// `change_sequence`, which also gives each its sequence number, so numbers follow commit order
// across the deployment; each transaction logs its changes under its number in `change_log` and,
// once it is on disk, announces its number on the change channel, so that every server can tell
// its own subscribers. Only the turn on the counter is taken one at a time: the syncs to disk of
// all the servers' commits overlap and are shared.
#include <cstdint>
#include <memory>

#include "server/Pg.h"
#include "server/TreeStorage.h"

namespace starlume::server {

class PgTreeStore : public TreeStorage {
public:
    explicit PgTreeStore(PgPool& pool) : pool_(pool) {}

    Json Read(const TreePath& path) override;
    std::unique_ptr<Snapshot> TakeSnapshot() override;
    std::unique_ptr<Transaction> Begin() override;
    std::uint64_t LastSequence() override;

    // Reads the leaves at and below `path` on `connection`.
    static Json ReadWith(PgConnection& connection, const TreePath& path);

private:
    PgPool& pool_;
};

} // namespace starlume::server
