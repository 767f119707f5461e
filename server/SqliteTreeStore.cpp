#include "server/SqliteTreeStore.h"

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
    return AssembleStoredTree(path, leaves);
}

} // namespace

// Reader connections are created on demand and reused; a WAL reader never blocks the writer.
class SqliteTreeStore::ReaderPool {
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
struct SqliteTreeStore::Writer {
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

class SqliteTreeStore::SqliteSnapshot : public TreeStorage::Snapshot {
public:
    SqliteSnapshot(std::shared_ptr<ReaderPool> pool, std::mutex& state, const std::uint64_t& sequence)
        : pool_(std::move(pool)), connection_(pool_->Take()) {
        std::lock_guard lock(state);
        connection_->Exec("BEGIN");
        // The first read fixes what the whole transaction sees.
        connection_->Prepare("SELECT 1 FROM tree LIMIT 1").Step();
        sequence_ = sequence;
    }
    ~SqliteSnapshot() override {
        try {
            connection_->Exec("COMMIT");
            pool_->Give(std::move(connection_));
        } catch (const SqliteError&) {
            // The connection is dropped rather than reused in an unknown state.
        }
    }
    Json Read(const TreePath& path) override { return ReadWith(*connection_, path); }
    std::uint64_t Sequence() const override { return sequence_; }

private:
    std::shared_ptr<ReaderPool> pool_;
    std::unique_ptr<SqliteConnection> connection_;
    std::uint64_t sequence_ = 0;
};

class SqliteTreeStore::SqliteTransaction : public TreeStorage::Transaction {
public:
    SqliteTransaction(SqliteTreeStore& store, std::unique_lock<std::mutex> lock)
        : store_(store), writer_(*store.writer_), lock_(std::move(lock)) {
        writer_.begin->Reset();
        writer_.begin->Run();
    }
    ~SqliteTransaction() override {
        if (open_) writer_.Rollback();
    }

    void Apply(const SharedChange& change) override {
        Writer& w = writer_;
        for (const auto& write : change->writes) {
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

    std::uint64_t Commit() override {
        std::lock_guard state(store_.stateMutex_);
        writer_.commit->Reset();
        writer_.commit->Run();
        open_ = false;
        lock_.unlock(); // the next transaction may begin
        return ++store_.sequence_;
    }

private:
    SqliteTreeStore& store_;
    Writer& writer_;
    std::unique_lock<std::mutex> lock_;
    bool open_ = true;
};

SqliteTreeStore::SqliteTreeStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes, bool reserveLog)
    : checkpointer_(databaseFile), writer_(std::make_unique<Writer>(databaseFile, maxBytes)),
      readers_(std::make_shared<ReaderPool>(databaseFile)) {
    checkpointer_.Watch(writer_->connection);
    if (reserveLog) ReserveLogSpace(databaseFile, kReservedLogBytes);
}

SqliteTreeStore::~SqliteTreeStore() = default;

Json SqliteTreeStore::Read(const TreePath& path) {
    auto connection = readers_->Take();
    Json value = ReadWith(*connection, path);
    readers_->Give(std::move(connection));
    return value;
}

std::unique_ptr<TreeStorage::Snapshot> SqliteTreeStore::TakeSnapshot() {
    return std::make_unique<SqliteSnapshot>(readers_, stateMutex_, sequence_);
}

std::unique_ptr<TreeStorage::Transaction> SqliteTreeStore::Begin() {
    return std::make_unique<SqliteTransaction>(*this, std::unique_lock(writerMutex_));
}

std::uint64_t SqliteTreeStore::LastSequence() {
    std::lock_guard state(stateMutex_);
    return sequence_;
}

} // namespace starlume::server
