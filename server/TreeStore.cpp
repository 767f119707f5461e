#include "server/TreeStore.h"

#include <spdlog/spdlog.h>

#include "protocol/Paths.h"

namespace starlume::server {
namespace {

// As much log as the writes between two checkpoints the writer finishes fill (pages of 4 KiB and
// their frame headers), and a little more.
constexpr std::uint64_t kReservedLogBytes = (Checkpointer::kWriterPages + 64) * (4096 + 24);

constexpr const char* kSubtreeRange = "(path = ?1 OR (path > ?2 AND path < ?3))";

// Binds the three parameters of kSubtreeRange for the subtree at `encoded`.
void BindSubtree(SqliteStatement& statement, const std::string& encoded) {
    // Every key below `encoded` starts with encoded + "/", and '0' is the character after '/'.
    statement.Bind(1, encoded).Bind(2, encoded + "/").Bind(3, encoded + "0");
}

Json ReadWith(SqliteConnection& connection, const TreePath& path) {
    std::vector<Leaf> leaves;
    {
        auto select =
            connection.Prepare(std::string("SELECT path, value FROM tree WHERE ") + kSubtreeRange + " ORDER BY path");
        BindSubtree(select, EncodeTreePath(path));
        while (select.Step()) leaves.emplace_back(select.Text(0), select.Text(1));
    }
    UnreadableLeaves unreadable;
    Json value = AssembleTree(path, leaves, &unreadable);
    if (unreadable.count > 0)
        spdlog::warn("left out {} stored row(s) below /{} that cannot be read back, the first at {}", unreadable.count,
                     protocol::JoinPath(path), unreadable.first);
    return value;
}

} // namespace

TreeWrite MakeTreeWrite(TreePath path, Json normalized) {
    TreeWrite write{std::move(path), std::move(normalized), {}};
    FlattenTree(write.value, write.path, write.leaves);
    for (const auto& [encoded, text] : write.leaves) write.rowBytes += encoded.size() + text.size();
    return write;
}

// Reader connections are created on demand and reused; a WAL reader never blocks the writer.
class TreeStore::ReaderPool {
public:
    explicit ReaderPool(std::filesystem::path file) : file_(std::move(file)) {}

    std::unique_ptr<SqliteConnection> Take() {
        std::lock_guard lock(mutex_);
        if (idle_.empty()) return std::make_unique<SqliteConnection>(file_);
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    void Give(std::unique_ptr<SqliteConnection> connection) {
        std::lock_guard lock(mutex_);
        if (idle_.size() < kMaxIdle) idle_.push_back(std::move(connection));
    }

private:
    static constexpr std::size_t kMaxIdle = 16;
    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

// The writing connection and the statements every transaction reuses.
struct TreeStore::Transaction::Writer {
    explicit Writer(const std::filesystem::path& file, std::uint64_t maxBytes) : connection(file) {
        connection.Exec("CREATE TABLE IF NOT EXISTS tree (path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
        connection.LimitSize(maxBytes);
        begin.emplace(connection.Handle(), "BEGIN IMMEDIATE");
        commit.emplace(connection.Handle(), "COMMIT");
        removeSubtree.emplace(connection.Handle(), std::string("DELETE FROM tree WHERE ") + kSubtreeRange);
        removeLeaf.emplace(connection.Handle(), "DELETE FROM tree WHERE path = ?1");
        insert.emplace(connection.Handle(), "INSERT INTO tree (path, value) VALUES (?1, ?2)");
    }
    // A failed statement of a transaction leaves it as it is; the rollback undoes it.
    void Rollback() {
        for (auto* statement : {&*begin, &*commit, &*removeSubtree, &*removeLeaf, &*insert}) statement->Reset();
        try {
            connection.Exec("ROLLBACK");
        } catch (const SqliteError&) {
            // The transaction is already gone (a failed COMMIT, or rolled back by SQLite itself).
        }
    }

    SqliteConnection connection;
    std::optional<SqliteStatement> begin, commit, removeSubtree, removeLeaf, insert;
};

TreeStore::TreeStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes, bool reserveLog)
    : checkpointer_(databaseFile), writer_(std::make_unique<Transaction::Writer>(databaseFile, maxBytes)),
      readers_(std::make_shared<ReaderPool>(databaseFile)) {
    checkpointer_.Watch(writer_->connection);
    if (reserveLog) ReserveLogSpace(databaseFile, kReservedLogBytes);
}

TreeStore::~TreeStore() = default;

Json TreeStore::Read(const TreePath& path) {
    auto connection = readers_->Take();
    Json value = ReadWith(*connection, path);
    readers_->Give(std::move(connection));
    return value;
}

TreeStore::Snapshot::Snapshot(std::shared_ptr<ReaderPool> pool, std::unique_ptr<SqliteConnection> connection)
    : pool_(std::move(pool)), connection_(std::move(connection)) {
    connection_->Exec("BEGIN");
    // The first read fixes what the whole transaction sees.
    connection_->Prepare("SELECT 1 FROM tree LIMIT 1").Step();
}

TreeStore::Snapshot::Snapshot(Snapshot&&) noexcept = default;

TreeStore::Snapshot::~Snapshot() {
    if (!connection_) return;
    try {
        connection_->Exec("COMMIT");
        pool_->Give(std::move(connection_));
    } catch (const SqliteError&) {
        // The connection is dropped rather than reused in an unknown state.
    }
}

Json TreeStore::Snapshot::Read(const TreePath& path) { return ReadWith(*connection_, path); }

TreeStore::Snapshot TreeStore::TakeSnapshot() { return Snapshot(readers_, readers_->Take()); }

TreeStore::Transaction TreeStore::Begin() {
    std::unique_lock lock(writerMutex_);
    writer_->begin->Reset();
    writer_->begin->Run();
    return Transaction(*writer_, std::move(lock));
}

TreeStore::Transaction::Transaction(Writer& writer, std::unique_lock<std::mutex> lock)
    : writer_(&writer), lock_(std::move(lock)) {}

TreeStore::Transaction::~Transaction() {
    if (open_ && lock_.owns_lock()) writer_->Rollback();
}

void TreeStore::Transaction::Apply(const std::vector<TreeWrite>& writes) {
    Writer& w = *writer_;
    for (const auto& write : writes) {
        const std::string encoded = EncodeTreePath(write.path);
        w.removeSubtree->Reset();
        BindSubtree(*w.removeSubtree, encoded);
        w.removeSubtree->Run();
        // A scalar on the way down is replaced by the object the write creates.
        if (!write.value.is_null()) {
            TreePath ancestor;
            for (std::size_t depth = 0; depth < write.path.size(); ++depth) {
                w.removeLeaf->Reset();
                w.removeLeaf->Bind(1, EncodeTreePath(ancestor)).Run();
                ancestor.push_back(write.path[depth]);
            }
        }
        for (const auto& [path, text] : write.leaves) {
            w.insert->Reset();
            w.insert->Bind(1, path).Bind(2, text).Run();
        }
    }
}

void TreeStore::Transaction::Commit() {
    writer_->commit->Reset();
    writer_->commit->Run();
    open_ = false;
}

} // namespace starlume::server
