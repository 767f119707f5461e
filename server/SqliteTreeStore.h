#pragma once
// The JSON tree in the data folder's SQLite store. A subtree is one contiguous range of keys, so
// reads and writes at any depth are single range operations. Writes happen in transactions that
// may carry many changes (they then share one sync to disk); reads run on connections of their
// own and never wait for a write. Sequence numbers count the transactions this process commits.
// Rows that cannot be read back are left out of reads and reported.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Checkpointer.h"
#include "server/Sqlite.h"
#include "server/TreeStorage.h"

namespace starlume::server {

class SqliteTreeStore : public TreeStorage {
public:
    // `maxBytes`: writes that would grow the store past it fail with StorageFull (0: no limit).
    // `reserveLog`: whether the write-ahead log gets its room at once (ReserveLogSpace), which
    // makes commits cheaper from the first one on; a server reserves it, a one-off writer need not.
    explicit SqliteTreeStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes = 0,
                             bool reserveLog = false);
    ~SqliteTreeStore() override;

    Json Read(const TreePath& path) override;
    std::unique_ptr<Snapshot> TakeSnapshot() override;
    std::unique_ptr<Transaction> Begin() override;
    std::uint64_t LastSequence() override;

    class ReaderPool;
    struct Writer;

private:
    class SqliteSnapshot;
    class SqliteTransaction;

    Checkpointer checkpointer_;
    std::mutex writerMutex_;
    std::unique_ptr<Writer> writer_;
    std::shared_ptr<ReaderPool> readers_;
    // Held while a transaction commits and while a snapshot fixes its view, so that the view and
    // the sequence number agree.
    std::mutex stateMutex_;
    std::uint64_t sequence_ = 0;
};

} // namespace starlume::server
