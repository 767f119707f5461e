#pragma once
// The JSON tree in SQLite, one row per scalar leaf keyed by its encoded path. A subtree is one
// contiguous range of keys, so reads and writes at any depth are single range operations. Writes
// happen in transactions that may carry many changes (they then share one sync to disk); reads
// run on connections of their own and never wait for a write; a snapshot reads the tree as it
// stood when it was taken. Rows that cannot be read back are left out of reads and reported.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Checkpointer.h"
#include "server/JsonTree.h"
#include "server/Sqlite.h"

namespace starlume::server {

// Replace the value at `path` with `value` (already normalized; null removes it). `leaves` are
// the rows the value becomes, worked out before the write reaches the store.
struct TreeWrite {
    TreePath path;
    Json value;
    std::vector<Leaf> leaves;
    std::size_t rowBytes = 0; // of all the leaves' paths and values
};

// A write of `value` at `path`, its rows worked out.
TreeWrite MakeTreeWrite(TreePath path, Json normalized);

class TreeStore {
public:
    // `maxBytes`: writes that would grow the store past it fail with StorageFull (0: no limit).
    // `reserveLog`: whether the write-ahead log gets its room at once (ReserveLogSpace), which
    // makes commits cheaper from the first one on; a server reserves it, a one-off writer need not.
    explicit TreeStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes = 0, bool reserveLog = false);
    ~TreeStore();

    Json Read(const TreePath& path);

    class ReaderPool;

    // A read-only view of the tree as it stood when it was taken.
    class Snapshot {
    public:
        Snapshot(Snapshot&&) noexcept;
        ~Snapshot();
        Json Read(const TreePath& path);

    private:
        friend class TreeStore;
        Snapshot(std::shared_ptr<ReaderPool> pool, std::unique_ptr<SqliteConnection> connection);
        std::shared_ptr<ReaderPool> pool_;
        std::unique_ptr<SqliteConnection> connection_;
    };
    Snapshot TakeSnapshot();

    // The one write transaction at a time; rolled back unless committed.
    class Transaction {
    public:
        Transaction(Transaction&&) noexcept = default;
        ~Transaction();
        // Applies every write, in order.
        void Apply(const std::vector<TreeWrite>& writes);
        // Makes everything applied durable; throws (StorageFull among others) when it cannot.
        void Commit();

    private:
        friend class TreeStore;
        struct Writer;
        explicit Transaction(Writer& writer, std::unique_lock<std::mutex> lock);
        Writer* writer_;
        std::unique_lock<std::mutex> lock_;
        bool open_ = true;
    };
    Transaction Begin();

private:
    Checkpointer checkpointer_;
    std::mutex writerMutex_;
    std::unique_ptr<Transaction::Writer> writer_;
    std::shared_ptr<ReaderPool> readers_;
};

} // namespace starlume::server
